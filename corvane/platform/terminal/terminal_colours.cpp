/*
 * Matches colours by squared RGB distance. The 16 PC colours are searched one by one, while the
 * xterm number is computed from one cube candidate and one grey candidate. PC numbers, whether
 * given or found by NearestPcColour, still need CursesColourForPc before curses can use them.
 */
#include "corvane/platform/terminal/terminal_colours.h"

#include <array>

namespace corvane::platform {
namespace {

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// The standard VGA text colours 0-15.
constexpr std::array<uint32_t, 16> kPcColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The strict comparison keeps the lower level on a tie: 115 is 20 away from both 95 and 135 and
// gives 95.
int NearestCubeLevel(int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        int d = value - kCubeLevels[i];
        int bd = value - kCubeLevels[best];
        if (d * d < bd * bd) best = i;
    }
    return best;
}

uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

}  // namespace

int ColourDistance(uint32_t a, uint32_t b) {
    int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

int Brightness(uint32_t rgb) {
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return (299 * r + 587 * g + 114 * b) / 1000;
}

uint32_t PcColourRgb(int pcColour) {
    return kPcColours[pcColour & 15];
}

// Each channel can be rounded to its cube level separately because the squared distance is a sum
// over channels. For 0x808080 the cube offers 135 three times, distance 147, and the ramp offers
// 128 exactly, so the result is 232 + 12 = 244.
int NearestXterm256(uint32_t rgb) {
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    int cr = NearestCubeLevel(r), cg = NearestCubeLevel(g), cb = NearestCubeLevel(b);
    int cubeIndex = 16 + 36 * cr + 6 * cg + cb;
    int cubeDistance = ColourDistance(rgb, Rgb(kCubeLevels[cr], kCubeLevels[cg], kCubeLevels[cb]));
    // Grey ramp 232-255: levels 8, 18, ..., 238.
    int average = (r + g + b) / 3;
    // Adding 5 rounds to the nearest step, and averages below 8 take step 0 directly. White would
    // reach step 25, hence the cap at 23.
    int greyStep = average < 8 ? 0 : (average - 8 + 5) / 10;
    if (greyStep > 23) greyStep = 23;
    int level = 8 + 10 * greyStep;
    int greyDistance = ColourDistance(rgb, Rgb(level, level, level));
    // On equal distances the cube entry wins.
    return greyDistance < cubeDistance ? 232 + greyStep : cubeIndex;
}

int NearestPcColour(uint32_t rgb) {
    int best = 0;
    for (int i = 1; i < 16; ++i) {
        if (ColourDistance(rgb, kPcColours[i]) < ColourDistance(rgb, kPcColours[best])) best = i;
    }
    return best;
}

int CursesColourForPc(int pcColour) {
    // PC order: black blue green cyan red magenta brown white; curses: black red green
    // yellow blue magenta cyan white.
    constexpr std::array<int, 8> kToCurses = {0, 4, 2, 6, 1, 5, 3, 7};
    // The low three bits are reordered and the bright bit is kept: PC 12 becomes 1 + 8 = 9.
    return kToCurses[pcColour & 7] + (pcColour & 8);
}

}  // namespace corvane::platform
