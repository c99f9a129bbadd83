// CommandShell: a small DOS-like command interpreter shown on the text screen. It runs one
// command line or, for an empty line, an interactive session that returns on EXIT.
// Commands are listed in README.md in this folder.
#pragma once

#include <memory>
#include <string>

#include "corvane/platform/command_shell/shell_console.h"
#include "corvane/platform/command_shell/shell_host.h"

namespace corvane::command_shell {

class CommandShell {
  public:
    // Uses the running system (OsShellHost) for the host facts and the clock.
    explicit CommandShell(ShellConsole& console);
    // Uses `host` for the host facts and the clock; `host` must outlive the shell.
    CommandShell(ShellConsole& console, ShellHost& host);
    ~CommandShell();

    CommandShell(const CommandShell&) = delete;
    CommandShell& operator=(const CommandShell&) = delete;

    // Runs one command line in the process's current directory, its output going to the
    // console at the cursor, and returns when it ends. An empty (or blank) line starts an
    // interactive session that shows the prompt, reads and runs lines, and returns when
    // the user types EXIT. Each call is a child interpreter: its current directory (CD),
    // environment (SET), prompt and ECHO state are its own and end with it; the process's
    // current directory never changes. Returns the exit status of the last program the
    // line started (128 + N for a program ended by signal N, as sh counts), or 0 when it
    // started none.
    int Run(const std::string& commandLine);

  private:
    std::unique_ptr<OsShellHost> ownHost_;
    ShellConsole& console_;
    ShellHost& host_;
};

}  // namespace corvane::command_shell
