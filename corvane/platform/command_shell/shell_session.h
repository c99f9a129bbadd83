// One run of the interpreter: executing command lines (drive changes, pipes, built-ins,
// programs through /bin/sh) and the interactive prompt loop, with the state that lasts
// for that run (prompt, ECHO).
#pragma once

#include <string>
#include <vector>

#include "corvane/platform/command_shell/builtins.h"

namespace corvane {

class ShellSession {
  public:
    ShellSession(ShellConsole& console, ShellHost& host) : console_(console), host_(host) {}

    // Runs one command line.
    void execute(const std::string& line);

    // Shows the prompt, reads and runs lines until EXIT.
    void interact();

    bool exit_requested() const { return state_.exit_requested; }

  private:
    void run_programs(const std::string& line, const std::vector<std::string>& stages);
    void run_pipeline(const std::vector<std::string>& stages);
    void run_stage(const std::string& stage, const std::string* input, ShellOutput& out);
    void run_external(const std::string& line, const std::string* input, ShellOutput& out);
    void change_drive(char drive);
    std::string prompt_text();

    ShellConsole& console_;
    ShellHost& host_;
    ShellState state_;
};

}  // namespace corvane
