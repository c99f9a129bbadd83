/*
 * Runs the operating-system items of the menu from a table. RunOsFunction looks up a selection
 * code in kSequences, and RunSequence plays the row it finds: prepare the screen, run the command,
 * write a closing line, wait for a key. The order of the steps is fixed; a row only switches steps
 * on or off. Code 101 stays outside the table because it runs no command and draws over the menu
 * screen.
 */
#include "corvane/shell/os_functions.h"

#include "corvane/platform/platform.h"

namespace corvane::shell {
namespace {

// How a sequence starts: with or without setting colour 7 on 0, before or after clearing.
enum class Start {
    kGreyThenClear,  // colour 7 on 0, clear
    kClear,          // clear in the colours the menu left
    kClearThenGrey,  // clear, then colour 7 on 0
};

// The rows of kSequences fill these nine fields by position, so a field added in the middle shifts
// the values behind it in every row.
struct Sequence {
    int code;
    Start start;
    int headingRow;  // 0: no heading
    const char* heading;
    const char* command;
    bool emptyLine;       // an empty line after the command's output
    bool blinkingLine;    // the closing line in blinking white on black
    const char* closing;  // nullptr: none
    bool wait;
};

// The two closings differ only in the blank at the end; codes 43 and 44 use the second.
constexpr const char* kFileListClosing = "Hit any key for main menu.";
constexpr const char* kFileListClosingBlank = "Hit any key for main menu. ";

// FindSequence takes the first match, so a second row with the same code would never run.
// IsOsFunction reads the same table and accepts a new row's code without further change.
const Sequence kSequences[] = {
    {22, Start::kGreyThenClear, 1, "Enter EXIT To Return To V.L.M.R. Demo", "", false, false,
     nullptr, false},
    {23, Start::kGreyThenClear, 10, "You Current Operating System Is:", "ver", true, false,
     "Press Any Key To Return To V.L.M.R.....", true},
    {24, Start::kClear, 0, nullptr, "time", false, false, nullptr, false},
    {25, Start::kClear, 0, nullptr, "date", false, false, nullptr, false},
    {26, Start::kClearThenGrey, 4, " Your current memory specifications are:", "mem", false, false,
     "Press any key to return to V.L.M.R......", true},
    {27, Start::kClear, 0, nullptr, "mode", false, false, nullptr, true},
    {28, Start::kClear, 0, nullptr, "prompt $p$g", false, false,
     "Prompt changed to show directory, Press any key....", true},
    {29, Start::kClear, 0, nullptr, "tree | more", false, false,
     " Press any key for main menu......", true},
    {41, Start::kClear, 0, nullptr, "dir *.txt /p", false, false, kFileListClosing, true},
    {42, Start::kClear, 0, nullptr, "dir *.doc /p", false, false, kFileListClosing, true},
    {43, Start::kClear, 0, nullptr, "dir *.lib /p", false, false, kFileListClosingBlank, true},
    {44, Start::kClear, 0, nullptr, "dir *.sys /p", false, false, kFileListClosingBlank, true},
    {45, Start::kClear, 0, nullptr, "dir *.exe /p", false, false, kFileListClosing, true},
    {46, Start::kClear, 0, nullptr, "dir *.com /p", false, false, kFileListClosing, true},
    {47, Start::kClear, 0, nullptr, "dir *.qlb /p", false, false, kFileListClosing, true},
    {48, Start::kClear, 0, nullptr, "dir *.bas /p", false, false, kFileListClosing, true},
    {49, Start::kClear, 0, nullptr, "dir *.obj /p", false, false, kFileListClosing, true},
    {51, Start::kGreyThenClear, 10, nullptr, "date", false, false, nullptr, false},
    {81, Start::kGreyThenClear, 0, nullptr, "dir /p", false, true, "Press any key...", true},
    {82, Start::kGreyThenClear, 0, nullptr, "dir c:\\*.* /p", false, true, "Press any key...",
     true},
    {83, Start::kGreyThenClear, 0, nullptr, "dir a:\\*.* /p", false, true, "Press any key...",
     true},
    {84, Start::kGreyThenClear, 0, nullptr, "dir b:\\*.* /p", false, true, "Press any key...",
     true},
};

// Gives nullptr for a code without a row, 101 included. The pointer leads into the constant table
// and stays valid for the whole run.
const Sequence* FindSequence(int code) {
    for (const Sequence& sequence : kSequences)
        if (sequence.code == code) return &sequence;
    return nullptr;
}

void RunSequence(platform::Platform& platform, const Sequence& sequence) {
    platform::TextScreen& screen = platform.Text();
    // Set before Cls, the colour also applies to the cleared screen; set after it, only to the
    // text that follows.
    if (sequence.start == Start::kGreyThenClear) screen.Color(7, 0);
    screen.Cls();
    if (sequence.start == Start::kClearThenGrey) screen.Color(7, 0);
    // Row and heading are separate switches: code 51 has row 10 but no heading, so only the cursor
    // moves before its command runs.
    if (sequence.headingRow != 0) {
        screen.Locate(sequence.headingRow, 1);
        if (sequence.heading != nullptr) screen.Print(sequence.heading, true);
    }
    platform.RunCommand(sequence.command);
    if (sequence.emptyLine) screen.Print("", true);
    // Set after the command, so its output keeps the earlier colours. 31 is white (15) plus 16 for
    // blinking.
    if (sequence.blinkingLine) screen.Color(31, 0);
    if (sequence.closing != nullptr) screen.Print(sequence.closing, true);
    // Codes 22, 24, 25 and 51 return as soon as the command ends; code 27 waits without a closing
    // line.
    if (sequence.wait) platform.Keys().WaitKey();
}

// Code 101: written over the menu screen in the colours the menu left.
void ShowFreeMemory(platform::Platform& platform) {
    platform::TextScreen& screen = platform.Text();
    screen.PrintAt(10, 15, " Availible Ram : ");
    screen.Print(MemoryFigureText(platform.FreeMemory().largestBlock), true);
    screen.PrintAt(11, 11, "With Program and Runtime loaded", true);
    platform.Keys().WaitKey();
}

}  // namespace

// 2048 gives " 2048 " and -5 gives " 0 ".
std::string MemoryFigureText(long long bytes) {
    return " " + std::to_string(bytes < 0 ? 0 : bytes) + " ";
}

bool IsOsFunction(int code) {
    return code == 101 || FindSequence(code) != nullptr;
}

// A code that IsOsFunction rejects does nothing here.
void RunOsFunction(platform::Platform& platform, int code) {
    if (code == 101) return ShowFreeMemory(platform);
    if (const Sequence* sequence = FindSequence(code)) RunSequence(platform, *sequence);
}

}  // namespace corvane::shell
