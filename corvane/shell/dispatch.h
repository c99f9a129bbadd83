// The shell's main program: start-up (labels, failure trap, settings, the slot file), the
// dispatch loop that runs the function of every selection code, the exit screen, and the
// recovery that takes the first run-time failure and ends the program on the second.
#pragma once

#include "corvane/shell/menu_labels.h"
#include "corvane/shell/menu_settings.h"
#include "corvane/shell/slot_file.h"

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::shell {

// What the shell holds for the whole run.
struct ShellState {
    MenuSettings settings;
    MenuLabels labels;
    // The user's programs for the slot items, read from the slot file at start-up.
    SlotFile slots;
    // Working numbers of the highlighted multiple-choice demonstration; the shell itself
    // never reads them.
    float demoNumbers[3] = {0, 0, 0};
};

// One row of the dispatch table: a selection code (or the codes `code` to `lastCode`), the
// name of its program and the entry that runs it with the code chosen.
struct DispatchEntry {
    using Entry = void (*)(platform::Platform& platform, ShellState& state, int code);
    int code;
    const char* name;
    Entry run;
    int lastCode = 0;  // 0: `code` alone
};

// The row of `code`, or nullptr for a code without a function.
const DispatchEntry* FindProgram(int code);

// Runs the function of one selection code; codes without a function do nothing.
void Dispatch(platform::Platform& platform, ShellState& state, int code);

// Codes 21 and 111: the closing screen, then the end of the program with status 0.
[[noreturn]] void ShowExitScreen(platform::Platform& platform);

// Reads the slot file at `path` into `state` and puts the labels of its bound slots into the
// label table; the page of skipped lines comes up when there are any.
void LoadSlots(platform::Platform& platform, ShellState& state, const std::string& path);

// Start-up and the dispatch loop; returns only by ending the program (ProgramEnd).
[[noreturn]] void RunShell(platform::Platform& platform);

}  // namespace corvane::shell
