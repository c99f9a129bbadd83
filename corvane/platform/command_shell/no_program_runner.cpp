// The program runner where no host programs can be started (the web page has no /bin/sh):
// no word names a program, so a line that is not a built-in gets "Bad command or file
// name", as for an unknown word anywhere; and no console lends a terminal.
#include "corvane/platform/command_shell/program_runner.h"
#include "corvane/platform/command_shell/terminal_program.h"

namespace corvane::command_shell {

bool ProgramExists(std::string_view, const ProgramPlace*) {
    return false;
}

ProgramStatus RunProgram(const std::string&, const std::string*, ShellOutput&, ShellConsole*,
                         const ProgramPlace*) {
    ProgramStatus status;
    status.startError = "no programs can be started here";
    return status;
}

std::optional<ProgramStatus> RunOnLentTerminal(const std::string&, ShellConsole&,
                                               const ProgramPlace*, bool) {
    return std::nullopt;
}

}  // namespace corvane::command_shell
