// Program output made fit for the console: tabs expanded, control characters and terminal
// escape sequences dropped, invalid UTF-8 shown as '?', and sequences cut between two reads
// kept whole.
#pragma once

#include <string>
#include <string_view>

namespace corvane::command_shell {

// Makes program output fit for the console: tabs become blanks to the next multiple of
// eight, carriage returns and other control characters are dropped, terminal escape
// sequences (colours of `ls --color`, window titles) are dropped whole, also when a read
// cuts them, and a UTF-8 sequence cut at the end of one chunk is held back until the next.
class ConsoleText {
  public:
    std::string Clean(std::string_view chunk);
    // Whatever is still held back (an incomplete sequence at the very end).
    std::string Finish();

  private:
    // Where an escape sequence being dropped has got to.
    enum class Escape { kNone, kStart, kControl, kString, kStringEscape };

    bool DropEscapeByte(unsigned char c);

    std::string pending_;
    Escape escape_ = Escape::kNone;
    int column_ = 0;
};

}  // namespace corvane::command_shell
