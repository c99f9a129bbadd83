/*
 * Draws two full-screen pages: the run of one slot's program, and the list of messages about the
 * slot file. Both start from a cleared screen and end by waiting for a key, so the text stays up
 * until the user has read it.
 */
#include "corvane/shell/slot_programs.h"

#include "corvane/platform/platform.h"

namespace corvane::shell {
namespace {

constexpr const char* kReturnLine = "Press any key to return to V.L.M.R......";
constexpr const char* kProblemHeading = "These lines of the slot file were skipped:";
constexpr const char* kProblemClosing = "Hit any key for main menu.";

void StartGreyPage(platform::TextScreen& screen) {
    screen.Color(7, 0);
    screen.Cls();
    screen.Locate(1, 1);
}

void EndLine(platform::TextScreen& screen) {
    if (screen.CursorColumn() != 1) screen.Print("", true);
}

}  // namespace

std::string SlotClosingLine(int status) {
    if (status == 0) return kReturnLine;
    return std::string(kReturnLine) + " (exit status " + std::to_string(status) + ")";
}

void RunSlotProgram(platform::Platform& platform, const SlotBinding& slot) {
    platform::TextScreen& screen = platform.Text();
    StartGreyPage(screen);
    int status = platform.RunCommand(slot.command);
    // Output that stops in the middle of a row is ended first, so one blank row comes before the
    // closing line either way.
    EndLine(screen);
    screen.Print("", true);
    screen.Print(SlotClosingLine(status), true);
    platform.Keys().WaitKey();
}

void ShowSlotFileProblems(platform::Platform& platform, const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    platform::TextScreen& screen = platform.Text();
    StartGreyPage(screen);
    screen.Print(kProblemHeading, true);
    screen.Print("", true);
    const int count = static_cast<int>(problems.size());
    // The summary takes up one of the rows itself: 19 messages are all shown, while 25 give 18
    // messages and "... and 7 more".
    const int shown = count <= kProblemRows ? count : kProblemRows - 1;
    for (int i = 0; i < shown; ++i) screen.Print(problems[i], true);
    if (shown < count) screen.Print("... and " + std::to_string(count - shown) + " more", true);
    screen.Print("", true);
    screen.Print(kProblemClosing, true);
    platform.Keys().WaitKey();
}

}  // namespace corvane::shell
