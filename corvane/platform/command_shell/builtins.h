// The interpreter's built-in commands. Each one gets a CommandContext: the console, the
// host facts, the session state, the text after its name, the piped input and its output.
#pragma once

#include <string>
#include <string_view>

#include "corvane/platform/command_shell/shell_console.h"
#include "corvane/platform/command_shell/shell_host.h"
#include "corvane/platform/command_shell/shell_output.h"

namespace corvane {

// What one run of the interpreter keeps between commands.
struct ShellState {
    std::string prompt = "$p$g";
    bool echo = true;
    bool exit_requested = false;
    bool screen_cleared = false;  // CLS ran: the next prompt starts at the top
};

struct CommandContext {
    ShellConsole& console;
    ShellHost& host;
    ShellState& state;
    std::string rest;          // raw text after the command name
    const std::string* input;  // output of the previous pipe stage, or null
    ShellOutput& out;
};

using BuiltinCommand = void (*)(CommandContext&);

// The built-in of that (lower-case) name, or null.
BuiltinCommand find_builtin(std::string_view name);

// True for C: or no drive. A: and B: ask "Abort, Retry, Fail?" on the console until the
// user gives up; other letters are an invalid drive. Both then return false.
bool drive_usable(CommandContext& context, char drive);

void dir_command(CommandContext& context);
void tree_command(CommandContext& context);
void more_command(CommandContext& context);
void time_command(CommandContext& context);
void date_command(CommandContext& context);
void ver_command(CommandContext& context);
void mem_command(CommandContext& context);
void mode_command(CommandContext& context);
void prompt_command(CommandContext& context);
void cls_command(CommandContext& context);
void cd_command(CommandContext& context);
void echo_command(CommandContext& context);
void exit_command(CommandContext& context);

}  // namespace corvane
