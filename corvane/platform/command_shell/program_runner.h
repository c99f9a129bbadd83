// Running a command line that is not a built-in: /bin/sh -c with the line as one argument,
// in the current directory, standard input from a pipe stage (or empty), standard output
// and error captured together and passed on as they arrive.
#pragma once

#include <string>
#include <string_view>

#include "corvane/platform/command_shell/shell_output.h"

namespace corvane {

struct ProgramStatus {
    bool started = false;
    std::string start_error;  // why /bin/sh could not be started
    int exit_code = 0;        // when it ended normally
    int signal = 0;           // when a signal ended it
};

// Runs `line` through /bin/sh -c. `input` (may be null) becomes its standard input.
ProgramStatus run_program(const std::string& line, const std::string* input, ShellOutput& out);

// True when the first word of a stage names a program sh can start: a path to an
// executable file, a program on PATH, or one of sh's own commands and keywords. Words
// with shell syntax in them are left for sh to judge.
bool program_exists(std::string_view word);

// Makes program output fit for the console: tabs become blanks to the next multiple of
// eight, carriage returns and other control characters are dropped, and a UTF-8 sequence
// cut at the end of one chunk is held back until the next.
class ConsoleText {
public:
    std::string clean(std::string_view chunk);
    // Whatever is still held back (an incomplete sequence at the very end).
    std::string finish();

private:
    std::string pending_;
    int column_ = 0;
};

}  // namespace corvane
