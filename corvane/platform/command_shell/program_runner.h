// Running a command line that is not a built-in: /bin/sh -c with the line as one argument,
// in the current directory, standard input from a pipe stage (or empty), standard output
// and error captured together and passed on as they arrive; Ctrl-C stops it.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "corvane/platform/command_shell/shell_console.h"
#include "corvane/platform/command_shell/shell_output.h"

namespace corvane::command_shell {

struct ProgramStatus {
    bool started = false;
    std::string startError;  // why /bin/sh could not be started
    int exitCode = 0;        // when it ended normally
    int signal = 0;          // when a signal ended it
};

// Where a program starts: its working directory and its whole environment ("NAME=value"
// strings). Without one, a program starts where this process is, with its environment.
struct ProgramPlace {
    std::string directory;
    std::vector<std::string> environment;
};

// Starts `line` through /bin/sh -c as one argument, in a process group of its own (its pid),
// with `input` as its standard input and `output` as its standard output and error, in
// `place` (may be null: here, with this process's environment), and with the signals in
// their default dispositions whatever this program has changed. Returns 0, or the error
// number when /bin/sh could not be started.
int StartShell(const std::string& line, int input, int output, const ProgramPlace* place,
               pid_t* pid);

// Runs `line` through /bin/sh -c in a process group of its own. `input` (may be null)
// becomes its standard input. While it runs, `console` (may be null) is polled for keys:
// Ctrl-C or Esc interrupt the program (SIGINT), a second one kills it (SIGKILL); other
// keys stay typed ahead for the interpreter's next prompt. SIGINT, SIGTERM and SIGHUP that
// reach this program meanwhile are passed on to the program's group (SignalForwarding).
// `place` (may be null) sets its directory and environment.
ProgramStatus RunProgram(const std::string& line, const std::string* input, ShellOutput& out,
                         ShellConsole* console = nullptr, const ProgramPlace* place = nullptr);

// True when the first word of a stage names a program sh can start: a path to an
// executable file, a program on PATH, or one of sh's own commands and keywords. Words
// with shell syntax in them are left for sh to judge. With `place`, PATH and relative paths
// are those of that place.
bool ProgramExists(std::string_view word, const ProgramPlace* place = nullptr);

}  // namespace corvane::command_shell
