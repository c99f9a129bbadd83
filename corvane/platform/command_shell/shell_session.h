// One run of the interpreter: executing command lines (drive changes, pipes, built-ins,
// programs through /bin/sh) and the interactive prompt loop, with the state that lasts
// for that run (prompt, ECHO).
#pragma once

#include <string>
#include <vector>

#include "corvane/platform/command_shell/builtins.h"

namespace corvane::command_shell {

class ShellSession {
  public:
    // Starts in the process's current directory with a copy of its environment.
    ShellSession(ShellConsole& console, ShellHost& host);

    // Runs one command line.
    void Execute(const std::string& line);

    // Shows the prompt, reads and runs lines until EXIT.
    void Interact();

    // The exit status of the last program started (128 + N after signal N), 0 before one.
    int LastStatus() const { return lastStatus_; }

  private:
    void RunPrograms(const std::string& line, const std::vector<std::string>& stages);
    void RunPipeline(const std::vector<std::string>& stages);
    void RunStage(const std::string& stage, const std::string* input, ShellOutput& out);
    void RunExternal(const std::string& line, const std::string* input, ShellOutput& out);
    void ChangeDrive(char drive);
    std::string PromptText();

    ShellConsole& console_;
    ShellHost& host_;
    SessionState state_;
    int lastStatus_ = 0;
    std::vector<std::string> history_;  // the command lines typed in this session, oldest first
};

}  // namespace corvane::command_shell
