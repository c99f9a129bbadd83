// Where a command's output goes: the console (with optional paging, one screenful at a
// time behind a prompt) or a buffer that feeds the next stage of a pipe.
#pragma once

#include <string>
#include <string_view>

#include "corvane/platform/command_shell/shell_console.h"

namespace corvane::command_shell {

class ShellOutput {
  public:
    virtual ~ShellOutput() = default;

    // Writes text, '\n' being a line end. Returns false once the user has stopped the
    // output at a page prompt (Esc or Ctrl-C); the command should then end.
    virtual bool Write(std::string_view text) = 0;

    // From now on pause with `prompt` after each screenful. Only the console pages; a pipe
    // buffer ignores this.
    virtual void PageWith(std::string prompt) = 0;

    // True for output that goes to the console's screen (not into a pipe).
    virtual bool ToConsole() const { return false; }
};

// Output into a string, for the next stage of a pipe.
class CapturedOutput : public ShellOutput {
  public:
    bool Write(std::string_view text) override;
    void PageWith(std::string) override {}
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// Output to the console. It follows the screen rows it fills (long lines wrap; a line of
// exactly the screen width fills one row) so that a page holds Rows() - 1 rows and the
// prompt stands on the last one.
class ConsoleOutput : public ShellOutput {
  public:
    explicit ConsoleOutput(ShellConsole& console) : console_(console) {}
    bool Write(std::string_view text) override;
    void PageWith(std::string prompt) override;
    bool ToConsole() const override { return true; }

  private:
    bool Pause();

    ShellConsole& console_;
    std::string prompt_;
    bool paging_ = false;
    bool stopped_ = false;
    int rowsFilled_ = 0;
    int column_ = 0;
};

}  // namespace corvane::command_shell
