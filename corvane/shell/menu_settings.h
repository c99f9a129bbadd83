// The appearance record of the menu: colours, background character, bar position and the
// three switches. One record lives for the whole run; the menu, the page box and the settings
// editor read it, the editor changes it, and "Menu.dat" keeps it between runs.
#pragma once

namespace corvane::shell {

struct MenuSettings {
    float foreGround = 14;  // 0-15
    float backGround = 1;   // 0-15
    float highLite = 2;     // 0-31, 16-31 blink
    float topPosition = 0;  // 0-9 rows above the menu bar
    float timeDisplay = 1;  // non-zero: time shown
    float dateDisplay = 1;  // non-zero: date shown
    float screenBlank = 0;  // non-zero: automatic screen blanking
    unsigned char backGroundChar = 177;
};

// Upper bounds of the values the editor accepts (the lower bound is 0 for every field).
inline constexpr float kColourMax = 15;
inline constexpr float kHighLiteMax = 31;
inline constexpr float kTopPositionMax = 9;
inline constexpr float kCharacterCodeMax = 255;

// The settings as whole numbers for painting: each value rounded, halves to even.
struct PaintColours {
    int fg = 0;
    int bg = 0;
    int hl = 0;
};

PaintColours ColoursOf(const MenuSettings& settings);

// Row T + offset of the menu, rounded as a whole (so T = 2.5 gives rows 4, 4, 6 for
// offsets 1, 2, 3).
int MenuRow(const MenuSettings& settings, int offset);

}  // namespace corvane::shell
