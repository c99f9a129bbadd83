/*
 * Repaints a menu of 68 choices in a loop and overprints the selected one, polling the keyboard
 * once a pass. A pass prints the grid in plain colour, draws the frames, applies the key and then
 * prints the highlight, so the previous highlight goes without a separate erase. The selection is
 * one float that passes from Moved to the status line and, rounded, to the cell position. ESC
 * leaves before a move is applied.
 */
#include "corvane/demos_menus/choice_grid_menu.h"

#include <string>

#include "corvane/platform/numeric.h"

namespace corvane::demos_menus {

using corvane::platform::ExtendedKey;
using corvane::platform::GraphicsMode;
using corvane::platform::GraphicsScreen;
using corvane::platform::RoundHalfEven;
using corvane::platform::TextScreen;
namespace key = corvane::platform::key;
namespace scan = corvane::platform::scan;

namespace {

constexpr int kChoices = 68;
constexpr float kPaceFrequency = 25000;  // above hearing: the tone only paces the loop
constexpr float kPaceTicks = 5;

constexpr const char* kTitle =
    "            Velmora Highlight Multiple choice Menu   Version 1.0            ";

// Four choices share a row, starting at text row 4: choice 6 gives 4 + 5 / 4 = 5, choice 68 gives
// 4 + 67 / 4 = 20.
int ChoiceRow(int n) {
    return 4 + (n - 1) / 4;
}
// Columns 2, 22, 42 and 62: choice 6 gives 2 + 20 * (5 % 4) = 22.
int ChoiceColumn(int n) {
    return 2 + 20 * ((n - 1) % 4);
}

// Title frame, grid frame, three column dividers and the status frame.
void DrawFrames(GraphicsScreen& graphics) {
    struct Corners {
        float x1, y1, x2, y2;
    };
    const Corners boxes[] = {{1, 30, 639, 349},   {1, 1, 639, 30},     {1, 30, 160, 349},
                             {160, 30, 320, 349}, {320, 30, 480, 349}, {1, 290, 639, 349}};
    for (const Corners& b : boxes) graphics.Box(b.x1, b.y1, b.x2, b.y2, 3);
}

// A step past one end lands on the opposite end, whatever the column: Down from 66 makes 70 and
// gives 1, Up from 3 makes -1 and gives 68.
float Wrapped(float choice) {
    if (choice < 1) return kChoices;
    if (choice > kChoices) return 1;
    return choice;
}

float Moved(float choice, const std::string& k) {
    if (k == ExtendedKey(scan::Left)) choice -= 1;
    if (k == ExtendedKey(scan::Right)) choice += 1;
    if (k == ExtendedKey(scan::Up)) choice -= 4;
    if (k == ExtendedKey(scan::Down)) choice += 4;
    return Wrapped(choice);
}

void DrawStatus(Platform& platform, float choiceNumber) {
    TextScreen& text = platform.Text();
    text.PrintAt(23, 5, platform.Clock().Time());
    text.PrintAt(23, 25, platform.Clock().Date());
    text.PrintAt(23, 65, "Choice # : ");
    text.PrintNumber(choiceNumber, false);
}

}  // namespace

std::string ChoiceNormalText(int n) {
    return "Choice " + std::to_string(n) + " ";
}

std::string ChoiceHighlightedText(int n) {
    // Lower case for 4 and, from 7 on, for remainders 2 to 4, such as 7, 8, 9 and 12. Both
    // spellings have the same length, so the highlight covers its grid text exactly.
    int r = n % 5;
    bool small = n == 4 || (n >= 7 && (r == 2 || r == 3 || r == 4));
    if (!small) return ChoiceNormalText(n);
    return "choice " + std::to_string(n) + " ";
}

// One- and two-digit numbers both take nine characters, so going from 10 to 9 leaves no stray
// digit.
std::string ChoiceStatusText(int n) {
    return (n <= 9 ? "Choice  " : "Choice ") + std::to_string(n);
}

void RunChoiceGridMenu(Platform& platform) {
    platform.EnterGraphicsMode(GraphicsMode::k640x350x16);
    GraphicsScreen& graphics = platform.Graphics();
    TextScreen& text = platform.Text();
    text.Color(7, 1);
    text.Cls();
    float choiceNumber = 1;
    for (;;) {
        text.Color(7);
        text.PrintAt(2, 1, kTitle);
        for (int n = 1; n <= kChoices; ++n) {
            text.PrintAt(ChoiceRow(n), ChoiceColumn(n), ChoiceNormalText(n));
        }
        DrawFrames(graphics);
        std::string k = platform.Keys().Poll();
        if (k == std::string(1, key::Escape)) break;
        choiceNumber = Moved(choiceNumber, k);
        DrawStatus(platform, choiceNumber);
        int n = RoundHalfEven(choiceNumber);
        text.Color(4);
        text.PrintAt(ChoiceRow(n), ChoiceColumn(n), ChoiceHighlightedText(n));
        text.PrintAt(23, 45, ChoiceStatusText(n));
        platform.Music().Sound(kPaceFrequency, kPaceTicks);
    }
    text.SetMode(80);
}

}  // namespace corvane::demos_menus
