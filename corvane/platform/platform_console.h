// Adapts the text screen and keyboard of the machine model to the console interface of the
// command interpreter (UTF-8 text in and out), and gives the interpreter the platform's clock.
#pragma once

#include "corvane/platform/command_shell/shell_console.h"
#include "corvane/platform/command_shell/shell_host.h"

namespace corvane {

class FrontEnd;
class KeyInput;
class TextScreen;

class PlatformConsole : public ShellConsole {
  public:
    PlatformConsole(TextScreen& screen, KeyInput& keys);

    void write(std::string_view text) override;
    int read_key() override;
    bool take_stop_key() override;
    std::string read_line() override;
    void clear() override;
    int rows() const override;
    int columns() const override;

  private:
    TextScreen& screen_;
    KeyInput& keys_;
};

// The host facts of the running system, with the time taken from the front end (so a headless
// run sees its virtual clock) and setting the clock refused when that clock is virtual.
class PlatformShellHost : public OsShellHost {
  public:
    explicit PlatformShellHost(FrontEnd& frontEnd);

    ShellDateTime now() const override;
    std::string set_clock(const ShellDateTime& when) override;

  private:
    FrontEnd* frontEnd_;  // a pointer: now() is const but reading the clock is not
};

}  // namespace corvane
