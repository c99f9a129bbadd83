// Program output made fit for the console: tabs expanded, control characters dropped,
// invalid UTF-8 shown as '?', and sequences cut between two reads kept whole.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Makes program output fit for the console: tabs become blanks to the next multiple of
// eight, carriage returns and other control characters are dropped, and a UTF-8 sequence
// cut at the end of one chunk is held back until the next.
class ConsoleText {
  public:
    std::string clean(std::string_view chunk);
    // Whatever is still held back (an incomplete sequence at the very end).
    std::string finish();

  private:
    std::string pending_;
    int column_ = 0;
};

}  // namespace corvane
