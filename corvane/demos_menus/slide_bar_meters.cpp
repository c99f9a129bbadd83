/*
 * Reads keys and repaints a text screen of slide controls and bars in a loop that ends on ESC. A
 * pass waits, polls one key, moves the selection or the chosen value, then paints layout, bars and
 * knob in that order, so the fresh layout wipes the old picture first. One Meters object carries
 * the state from pass to pass.
 */
#include "corvane/demos_menus/slide_bar_meters.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/numeric.h"

namespace corvane::demos_menus {

using namespace corvane::platform::cp437;

using corvane::platform::ClampFloat;
using corvane::platform::ExtendedKey;
using corvane::platform::FloorInt;
using corvane::platform::RoundHalfEven;
using corvane::platform::TextScreen;
namespace key = corvane::platform::key;
namespace scan = corvane::platform::scan;

namespace {

constexpr int kSliders = 9;
constexpr char kShade = kMediumShade;
constexpr char kBlock = kFullBlock;
constexpr float kPauseStep = 500;

// A slider value is both the screen row of its knob and half the length of its bar: 12 puts the
// knob on row 12 and draws 24 blocks.
struct Meters {
    float selectedSlider = 12;  // wrapped to 1 in the first pass
    std::array<float, kSliders> sliderValue{12, 12, 12, 12, 12, 12, 12, 12, 12};
    float pauseCount = 8000;
    std::array<float, 2> randomMeter{};  // meters J and K
};

std::string UpperCase(std::string k) {
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

// False in the pass whose arrow key took the selection to 0 or 10. That pass moves no value and
// draws no knob; the next one wraps the selection.
bool SliderChosen(const Meters& m) {
    return m.selectedSlider >= 1 && m.selectedSlider <= kSliders;
}

void PrintLayout(TextScreen& screen) {
    screen.Color(4, 3);
    screen.Locate(1, 1);
    for (int row = 1; row <= 23; ++row) screen.Print(MeterLayoutLine(row), true);
}

// A bar of `length` blocks from column 31 that ends its line.
void DrawBar(TextScreen& screen, int row, float length) {
    screen.Locate(row, 31);
    // The floor of 0 matters because a negative length would turn into a huge std::size_t.
    screen.Print(std::string(static_cast<std::size_t>(std::max(0, RoundHalfEven(length))), kBlock),
                 true);
}

void DrawBars(TextScreen& screen, const Meters& m) {
    screen.Color(1);
    for (int s = 1; s <= kSliders; ++s) DrawBar(screen, 1 + 2 * s, 2 * m.sliderValue[s - 1]);
    DrawBar(screen, 21, m.randomMeter[0]);
    DrawBar(screen, 23, m.randomMeter[1]);
}

// Needs SliderChosen to hold, since the selection becomes an array index here.
void DrawKnob(TextScreen& screen, const Meters& m) {
    int s = RoundHalfEven(m.selectedSlider);
    screen.Color(1);
    screen.PrintAt(RoundHalfEven(m.sliderValue[s - 1]), 3 * s, std::string(1, kBlock));
}

// One pass; false once ESC was read.
bool Pass(Platform& platform, Meters& m) {
    TextScreen& screen = platform.Text();
    platform.Clock().CountingDelay(m.pauseCount);
    screen.Locate(1, 1);
    screen.Color(4, 3);
    std::string k = UpperCase(platform.Keys().Poll());
    if (k == std::string(1, key::Escape)) return false;
    if (k == "S") m.pauseCount += kPauseStep;
    if (k == "F") m.pauseCount -= kPauseStep;
    if (m.selectedSlider < 1) m.selectedSlider = kSliders;
    if (m.selectedSlider > kSliders) m.selectedSlider = 1;
    if (k == ExtendedKey(scan::Left)) m.selectedSlider -= 1;
    if (k == ExtendedKey(scan::Right)) m.selectedSlider += 1;
    PrintLayout(screen);
    if (SliderChosen(m)) {
        float& value = m.sliderValue[RoundHalfEven(m.selectedSlider) - 1];
        if (k == ExtendedKey(scan::Down)) value += 1;
        if (k == ExtendedKey(scan::Up)) value -= 1;
    }
    // A draw from 0 up to but not including 1 gives a whole length from 1 to 48, the width of the
    // shaded track.
    for (float& r : m.randomMeter)
        r = static_cast<float>(FloorInt(platform.Random().Draw() * 48 + 1));
    DrawBars(screen, m);
    // The clamp comes after DrawBars, so Down at 23 shows a bar of 48 blocks in this pass, while
    // the knob, drawn later, stays on row 23.
    for (float& value : m.sliderValue) value = ClampFloat(value, 3, 23);
    if (SliderChosen(m)) DrawKnob(screen, m);
    return true;
}

}  // namespace

std::string MeterLayoutLine(int row) {
    if (row == 1) {
        return "      Sliding  Controls              A n a l o g    B a r   M e t e r s         ";
    }
    std::string line(80, ' ');
    if (row == 2) {
        for (int s = 1; s <= kSliders; ++s) line[3 * s - 1] = static_cast<char>('A' + s - 1);
        return line;
    }
    for (int s = 1; s <= kSliders; ++s) line[3 * s - 1] = kShade;
    if (row % 2 == 1) {
        // Column 30 of the odd rows gets the letters A to K: row 23 gives (23 - 3) / 2 = 10, which
        // is K.
        line[29] = static_cast<char>('A' + (row - 3) / 2);
        for (int c = 31; c <= 78; ++c) line[c - 1] = kShade;
    }
    return line;
}

void RunSlideBarMeters(Platform& platform) {
    TextScreen& screen = platform.Text();
    screen.Color(3, 3);
    screen.Cls();
    Meters m;
    while (Pass(platform, m)) {
    }
}

}  // namespace corvane::demos_menus
