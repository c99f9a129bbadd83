// The interpreter's built-in commands. Each one gets a CommandContext: the console, the
// host facts, the session state, the text after its name, the piped input and its output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/dos_path.h"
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

// The help text of that built-in ("" for none): what it does, then its forms.
std::string_view BuiltinHelp(std::string_view name);

// True when the text after a built-in's name holds "/?": the built-in then shows its help
// instead of running.
bool AsksForHelp(std::string_view rest);

// True for C: or no drive. A: and B: ask "Abort, Retry, Fail?" on the console until the
// user gives up; other letters are an invalid drive. Both then return false.
bool DriveUsable(CommandContext& context, char drive);

// The arguments of a built-in with its switches checked: only letters of `allowed`, and
// `minWords` to `maxWords` words. Otherwise "Invalid switch - /X", "Required parameter
// missing" or "Too many parameters - WORD" is written and nothing returned.
std::optional<Arguments> CheckedArguments(CommandContext& context, std::string_view allowed,
                                          size_t minWords, size_t maxWords);

// A typed path split at its drive, when the drive is usable (see DriveUsable).
std::optional<DosPath> OnUsableDrive(CommandContext& context, const std::string& word);

// Writes `question` and waits for one of `letters` (lower case; keys of either case are
// taken, others ignored); Esc and Ctrl-C answer `onStop`. The answer is echoed with a line
// end and returned in lower case.
char AskLetter(ShellConsole& console, const std::string& question, std::string_view letters,
               char onStop);

void DirCommand(CommandContext& context);
void TreeCommand(CommandContext& context);
void MoreCommand(CommandContext& context);
void TimeCommand(CommandContext& context);
void DateCommand(CommandContext& context);
void VerCommand(CommandContext& context);
void VolCommand(CommandContext& context);
void SetCommand(CommandContext& context);
void TypeCommand(CommandContext& context);
void CopyCommand(CommandContext& context);
void DelCommand(CommandContext& context);
void RenCommand(CommandContext& context);
void MdCommand(CommandContext& context);
void RdCommand(CommandContext& context);
void HelpCommand(CommandContext& context);
void MemCommand(CommandContext& context);
void ModeCommand(CommandContext& context);
void PromptCommand(CommandContext& context);
void ClsCommand(CommandContext& context);
void CdCommand(CommandContext& context);
void EchoCommand(CommandContext& context);
void ExitCommand(CommandContext& context);

}  // namespace corvane::command_shell
