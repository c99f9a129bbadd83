/*
 * Runs a command line, or an interactive session when the line is blank, in a ShellSession built
 * anew for each call, and returns the last status which that session recorded.
 */
#include "corvane/platform/command_shell/command_shell.h"

#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/shell_session.h"

namespace corvane::command_shell {

// ownHost_ is declared before host_ in the class and is therefore initialised first; with the
// members swapped, host_ would be bound through a pointer not yet set.
CommandShell::CommandShell(ShellConsole& console)
    : ownHost_(std::make_unique<OsShellHost>()), console_(console), host_(*ownHost_) {}

// ownHost_ stays null here, since the caller keeps ownership of `host`.
CommandShell::CommandShell(ShellConsole& console, ShellHost& host)
    : console_(console), host_(host) {}

CommandShell::~CommandShell() = default;

int CommandShell::Run(const std::string& commandLine) {
    ShellSession session(console_, host_);
    if (Trim(commandLine).empty()) {
        session.Interact();
    } else {
        session.Execute(commandLine);
    }
    return session.LastStatus();
}

}  // namespace corvane::command_shell
