// Adapts the text screen and keyboard of the machine model to the console interface of the
// command interpreter (UTF-8 text in and out), and gives the interpreter the platform's clock.
#pragma once

#include "corvane/platform/command_shell/shell_console.h"
#include "corvane/platform/command_shell/shell_host.h"

namespace corvane::platform {

class FrontEnd;
class KeyInput;
class TextScreen;

class PlatformConsole : public command_shell::ShellConsole {
  public:
    // `frontEnd` (may be null) is asked for a terminal to lend to programs.
    PlatformConsole(TextScreen& screen, KeyInput& keys, FrontEnd* frontEnd = nullptr);

    void Write(std::string_view text) override;
    int ReadKey() override;
    bool TakeStopKey() override;
    std::string ReadLine() override;
    std::string ReadCommandLine(const std::vector<std::string>& history) override;
    std::optional<command_shell::LentTerminal> LendTerminal() override;
    void ReclaimTerminal() override;
    bool ProgramsSeeNoTerminal() const override;
    void Clear() override;
    int Rows() const override;
    int Columns() const override;

  private:
    TextScreen& screen_;
    KeyInput& keys_;
    FrontEnd* frontEnd_;
};

// The host facts of the running system, with the time taken from the front end (so a headless
// run sees its virtual clock) and setting the clock refused when that clock is virtual.
class PlatformShellHost : public command_shell::OsShellHost {
  public:
    explicit PlatformShellHost(FrontEnd& frontEnd);

    command_shell::ShellDateTime Now() const override;
    std::string SetClock(const command_shell::ShellDateTime& when) override;

  private:
    FrontEnd* frontEnd_;  // a pointer: Now() is const but reading the clock is not
};

}  // namespace corvane::platform
