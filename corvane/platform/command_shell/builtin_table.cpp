// The table of built-in command names and the drive check they share.
#include <cctype>

#include "corvane/platform/command_shell/builtins.h"

namespace corvane::command_shell {
namespace {

struct BuiltinEntry {
    std::string_view name;
    BuiltinCommand command;
};

constexpr BuiltinEntry kBuiltins[] = {
    {"cd", CdCommand},     {"chdir", CdCommand},  {"cls", ClsCommand},       {"date", DateCommand},
    {"dir", DirCommand},   {"echo", EchoCommand}, {"exit", ExitCommand},     {"mem", MemCommand},
    {"mode", ModeCommand}, {"more", MoreCommand}, {"prompt", PromptCommand}, {"time", TimeCommand},
    {"tree", TreeCommand}, {"ver", VerCommand},
};

constexpr int kEsc = 27;

}  // namespace

BuiltinCommand FindBuiltin(std::string_view name) {
    for (const BuiltinEntry& entry : kBuiltins) {
        if (entry.name == name) return entry.command;
    }
    return nullptr;
}

bool DriveUsable(CommandContext& context, char drive) {
    if (drive == 0 || drive == 'C') return true;
    if (drive != 'A' && drive != 'B') {
        context.out.Write("Invalid drive\n");
        return false;
    }
    // A diskette drive with no diskette: Retry asks again, Abort or Fail (or Esc) give
    // up; other keys are ignored.
    for (;;) {
        context.console.Write(std::string("\nNot ready reading drive ") + drive +
                              "\nAbort, Retry, Fail?");
        int answer = 0;
        while (answer == 0) {
            int key = context.console.ReadKey();
            int letter = key < 256 ? std::tolower(key) : 0;
            if (letter == 'a' || letter == 'r' || letter == 'f') answer = letter;
            if (key == kEsc) answer = 'a';
        }
        context.console.Write(std::string(1, static_cast<char>(answer)) + "\n");
        if (answer != 'r') return false;
    }
}

}  // namespace corvane::command_shell
