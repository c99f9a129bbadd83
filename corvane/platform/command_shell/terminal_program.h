// Running a command line on a real terminal that the console lends: the program gets the
// terminal as its standard input, output and error, in the foreground, with the terminal's
// own modes, as a full-screen program's shell escape does; then the console takes the
// terminal back and shows itself anew.
#pragma once

#include <optional>
#include <string>

#include "corvane/platform/command_shell/program_runner.h"
#include "corvane/platform/command_shell/shell_console.h"

namespace corvane::command_shell {

// Runs `line` through /bin/sh -c on the terminal `console` lends, in a process group of its
// own made the terminal's foreground group (so Ctrl+C, Ctrl+\ and the window size reach
// it). SIGTERM and SIGHUP that reach this program meanwhile are passed on to it. A program
// that stops itself (Ctrl+Z) is continued: the interpreter has no job control. When it has
// ended by itself and `pauseAfter`, "Press any key to continue . . ." waits for a key on
// the terminal, so that what the program wrote can be read before the console is shown
// again. `place` (may be null) sets its directory and environment. Returns nothing, and runs
// nothing, when the console lends no terminal.
std::optional<ProgramStatus> RunOnLentTerminal(const std::string& line, ShellConsole& console,
                                               const ProgramPlace* place = nullptr,
                                               bool pauseAfter = true);

}  // namespace corvane::command_shell
