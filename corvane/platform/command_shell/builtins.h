// The interpreter's built-in commands. Each one gets a CommandContext: the console, the
// host facts, the session state, the text after its name, the piped input and its output.
#pragma once

#include <string>
#include <string_view>

#include "corvane/platform/command_shell/program_runner.h"
#include "corvane/platform/command_shell/shell_console.h"
#include "corvane/platform/command_shell/shell_host.h"
#include "corvane/platform/command_shell/shell_output.h"

namespace corvane::command_shell {

// What one run of the interpreter keeps between commands. Its directory and environment
// are its own: built-ins resolve paths against that directory, programs start in it with
// that environment, and both end with the run.
struct SessionState {
    ProgramPlace place;  // current directory (a Linux path) and environment
    std::string prompt = "$p$g";
    bool echo = true;
    bool exitRequested = false;
    bool screenCleared = false;  // CLS ran: the next prompt starts at the top
};

struct CommandContext {
    ShellConsole& console;
    ShellHost& host;
    SessionState& state;
    std::string rest;          // raw text after the command name
    const std::string* input;  // output of the previous pipe stage, or null
    ShellOutput& out;
};

using BuiltinCommand = void (*)(CommandContext&);

// The built-in of that (lower-case) name, or null.
BuiltinCommand FindBuiltin(std::string_view name);

// True for C: or no drive. A: and B: ask "Abort, Retry, Fail?" on the console until the
// user gives up; other letters are an invalid drive. Both then return false.
bool DriveUsable(CommandContext& context, char drive);

void DirCommand(CommandContext& context);
void TreeCommand(CommandContext& context);
void MoreCommand(CommandContext& context);
void TimeCommand(CommandContext& context);
void DateCommand(CommandContext& context);
void VerCommand(CommandContext& context);
void MemCommand(CommandContext& context);
void ModeCommand(CommandContext& context);
void PromptCommand(CommandContext& context);
void ClsCommand(CommandContext& context);
void CdCommand(CommandContext& context);
void EchoCommand(CommandContext& context);
void ExitCommand(CommandContext& context);

}  // namespace corvane::command_shell
