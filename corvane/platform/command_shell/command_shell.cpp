#include "corvane/platform/command_shell/command_shell.h"

#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/shell_session.h"

namespace corvane {

CommandShell::CommandShell(ShellConsole& console)
    : own_host_(std::make_unique<OsShellHost>()), console_(console), host_(*own_host_) {}

CommandShell::CommandShell(ShellConsole& console, ShellHost& host)
    : console_(console), host_(host) {}

CommandShell::~CommandShell() = default;

void CommandShell::run(const std::string& command_line) {
    ShellSession session(console_, host_);
    if (trim(command_line).empty()) {
        session.interact();
    } else {
        session.execute(command_line);
    }
}

}  // namespace corvane
