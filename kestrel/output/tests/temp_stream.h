// A temporary file stream for tests that write through a FILE* and then look
// at everything that was written.
#pragma once

#include <cstdio>
#include <string>

namespace kestrel::testing {

class temp_stream {
  public:
    temp_stream();
    ~temp_stream();
    temp_stream(const temp_stream&) = delete;
    temp_stream& operator=(const temp_stream&) = delete;

    FILE* file() const { return file_; }
    // Everything written so far.
    std::string contents();

  private:
    FILE* file_;
};

}  // namespace kestrel::testing
