/*
 * Moves one knob over a shaded text field and notes the columns it stands in, until ESC or P ends
 * the loop. A pass polls a key, moves the knob, records its column and draws it before testing the
 * leaving keys. Any other key then repaints the field over the knob, and the next pass draws it
 * again; a pass without a key skips that repaint.
 */
#include "corvane/demos_menus/slide_control_centre.h"

#include <array>
#include <cctype>
#include <string>

#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/numeric.h"

namespace corvane::demos_menus {

using namespace corvane::platform::cp437;

using corvane::platform::ClampFloat;
using corvane::platform::ExtendedKey;
using corvane::platform::RoundHalfEven;
using corvane::platform::TextScreen;
namespace key = corvane::platform::key;
namespace scan = corvane::platform::scan;

namespace {

constexpr const char* kTitle =
    "          S  l  i  d  e      C  o  n  t  r  o  l      C  e  n  t  e  r          ";
constexpr const char* kStatusLine =
    "   ESC=Quit    S=Store    R=Recall   C=Clear     Control:       Gain:           ";
constexpr char kShade = kMediumShade;
constexpr char kKnob = kFullBlock;

// controlValue is the knob's column and gainValue its row. The table has 81 places so that columns
// 1 to 80 index it directly; place 0 stays unused.
struct Knob {
    float controlValue = 40;
    float gainValue = 12;
    std::array<float, 81> visitedColumns{};  // index c holds c once the knob stood there
};

std::string UpperCase(std::string k) {
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

void Redraw(TextScreen& screen, const Knob& knob) {
    screen.Color(1, 3);
    screen.Locate(2, 1);
    const std::string shade(80, kShade);
    for (int row = 2; row <= 22; ++row) screen.Print(shade, true);
    screen.Color(4, 7);
    screen.PrintAt(23, 1, kStatusLine);
    // Columns 58 and 70 are the blanks right after "Control:" and "Gain:" in kStatusLine, so a
    // change to that text must move these positions too.
    screen.Locate(23, 58);
    screen.PrintNumber(knob.controlValue, false);
    screen.Locate(23, 70);
    screen.PrintNumber(knob.gainValue, false);
}

void Move(Knob& knob, const std::string& k) {
    if (k == ExtendedKey(scan::Up)) knob.gainValue -= 1;
    if (k == ExtendedKey(scan::Down)) knob.gainValue += 1;
    if (k == ExtendedKey(scan::Right)) knob.controlValue += 1;
    if (k == ExtendedKey(scan::Left)) knob.controlValue -= 1;
    // The column wraps, so Right from 80 gives 81 and then 1, which also keeps it a valid index
    // into visitedColumns. The row stops at 2 and 22, the edges of the field that Redraw shades.
    if (knob.controlValue < 1) knob.controlValue = 80;
    if (knob.controlValue > 80) knob.controlValue = 1;
    knob.gainValue = ClampFloat(knob.gainValue, 2, 22);
}

// The knob in 1 on 14; the colour pair stays for everything written after it.
void DrawKnob(TextScreen& screen, const Knob& knob) {
    screen.Color(1, 14);
    screen.PrintAt(RoundHalfEven(knob.gainValue), RoundHalfEven(knob.controlValue),
                   std::string(1, kKnob));
}

// The visited table from the start of the row below the knob, numbers one after another.
void ListVisited(TextScreen& screen, const Knob& knob) {
    screen.Locate(RoundHalfEven(knob.gainValue) + 1, 1);
    for (int c = 1; c <= 80; ++c) screen.PrintNumber(knob.visitedColumns[c], false);
}

}  // namespace

void RunSlideControlCentre(Platform& platform) {
    TextScreen& screen = platform.Text();
    screen.Color(0, 0);
    screen.Cls();
    screen.Color(1, 3);
    screen.PrintAt(1, 1, kTitle);
    Knob knob;
    Redraw(screen, knob);
    for (;;) {
        std::string k = UpperCase(platform.Keys().Poll());
        Move(knob, k);
        int column = RoundHalfEven(knob.controlValue);
        // Recorded before the test for P, so the list includes the column the knob is in now;
        // columns not reached print as 0.
        knob.visitedColumns[column] = knob.controlValue;
        DrawKnob(screen, knob);
        if (k == std::string(1, key::Escape)) return;
        if (k == "P") {
            ListVisited(screen, knob);
            return;
        }
        if (!k.empty()) Redraw(screen, knob);
    }
}

}  // namespace corvane::demos_menus
