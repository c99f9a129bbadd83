// The table of built-in command names and the drive check they share.
#include <cctype>

#include "corvane/platform/command_shell/builtins.h"

namespace corvane {
namespace {

struct BuiltinEntry {
    std::string_view name;
    BuiltinCommand command;
};

constexpr BuiltinEntry kBuiltins[] = {
    {"cd", cd_command},     {"chdir", cd_command},      {"cls", cls_command},
    {"date", date_command}, {"dir", dir_command},       {"echo", echo_command},
    {"exit", exit_command}, {"mem", mem_command},       {"mode", mode_command},
    {"more", more_command}, {"prompt", prompt_command}, {"time", time_command},
    {"tree", tree_command}, {"ver", ver_command},
};

constexpr int kEsc = 27;

}  // namespace

BuiltinCommand find_builtin(std::string_view name) {
    for (const BuiltinEntry& entry : kBuiltins) {
        if (entry.name == name) return entry.command;
    }
    return nullptr;
}

bool drive_usable(CommandContext& context, char drive) {
    if (drive == 0 || drive == 'C') return true;
    if (drive != 'A' && drive != 'B') {
        context.out.write("Invalid drive\n");
        return false;
    }
    // A diskette drive with no diskette: Retry asks again, Abort or Fail (or Esc) give
    // up; other keys are ignored.
    for (;;) {
        context.console.write(std::string("\nNot ready reading drive ") + drive +
                              "\nAbort, Retry, Fail?");
        int answer = 0;
        while (answer == 0) {
            int key = context.console.read_key();
            int letter = key < 256 ? std::tolower(key) : 0;
            if (letter == 'a' || letter == 'r' || letter == 'f') answer = letter;
            if (key == kEsc) answer = 'a';
        }
        context.console.write(std::string(1, static_cast<char>(answer)) + "\n");
        if (answer != 'r') return false;
    }
}

}  // namespace corvane
