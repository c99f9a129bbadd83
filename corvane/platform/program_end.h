// The two ways a corvane run leaves normal control flow: ProgramEnd carries the exit status
// up to main; RuntimeFailure is a run-time failure (an error the program cannot go on from) that
// the one failure trap catches.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace corvane::platform {

// Thrown to end the program with `status`; caught only by main. It deliberately does not
// derive from std::exception, so catch (std::exception&) handlers never swallow it.
struct ProgramEnd {
    int status;
};

// A run-time failure; what() names it, for example "Illegal function call".
// `detail` (may be empty) is one more line shown under the name when the failure ends the
// program, saying what exactly went wrong (which file, the system's reason).
class RuntimeFailure : public std::runtime_error {
  public:
    explicit RuntimeFailure(const std::string& name, std::string detail = "")
        : std::runtime_error(name), detail_(std::move(detail)) {}
    const std::string& Detail() const { return detail_; }

  private:
    std::string detail_;
};

}  // namespace corvane::platform
