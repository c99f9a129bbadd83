// Colour tables of the CGA, EGA and VGA.
#include "corvane/platform/graphics/palettes.h"

namespace corvane::platform {
namespace {

// Serves both TextColour and the first 16 entries of the VGA palette, so a change here shows in
// both.
constexpr PaletteColour kTextColours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

constexpr int kDefaultEgaAttributes[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// The five levels of each hue wheel, from its lowest component up to its highest. Three
// intensities (63, 28, 16), each at three saturations.
constexpr uint8_t kWheelLevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

// Entry i (0-23) of a hue wheel: blue, to magenta, red, yellow, green, cyan and back to blue.
PaletteColour WheelColour(const uint8_t (&v)[5], int i) {
    // One component moves at a time while the others rest at lo or hi. In the first wheel, entry 0
    // is {0, 0, 63}, entry 4 {63, 0, 63}, entry 6 {63, 0, 31} and entry 8 {63, 0, 0}. Entry 23 is
    // {0, 16, 63}, one step short of blue, so no hue repeats.
    uint8_t lo = v[0];
    uint8_t hi = v[4];
    if (i < 5) return {v[i], lo, hi};
    if (i < 8) return {hi, lo, v[8 - i]};
    if (i < 13) return {hi, v[i - 8], lo};
    if (i < 16) return {v[16 - i], hi, lo};
    if (i < 21) return {lo, hi, v[i - 16]};
    return {lo, v[24 - i], hi};
}

Palette256 MakeDefaultVgaPalette() {
    Palette256 palette{};
    for (int i = 0; i < 16; ++i) palette[i] = kTextColours[i];
    for (int i = 0; i < 16; ++i) palette[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
    // The wheels take entries 32 to 247: the last index is 32 + 8 x 24 + 23.
    for (int wheel = 0; wheel < 9; ++wheel) {
        for (int i = 0; i < 24; ++i)
            palette[32 + wheel * 24 + i] = WheelColour(kWheelLevels[wheel], i);
    }
    return palette;  // 248-255 stay black
}

uint8_t Expand(uint8_t component) {
    // Repeats the top two of the six bits at the bottom, so the full range is reached: 63 gives
    // 252 + 3 = 255, 42 gives 170 and 21 gives 85.
    return static_cast<uint8_t>((component << 2) | (component >> 4));
}

}  // namespace

uint32_t ToRgb888(PaletteColour colour) {
    return (uint32_t{Expand(colour.red)} << 16) | (uint32_t{Expand(colour.green)} << 8) |
           Expand(colour.blue);
}

PaletteColour TextColour(int colour) {
    return kTextColours[colour & 15];
}

PaletteColour EgaColour(int colour) {
    int c = colour & 63;
    // Each component adds 42 for its strong bit and 21 for its weak one, at most 63. Colour 20 has
    // bits 2 and 4 set, which gives {42, 21, 0}.
    auto component = [c](int highBit, int lowBit) {
        return static_cast<uint8_t>(((c >> highBit) & 1) * 42 + ((c >> lowBit) & 1) * 21);
    };
    return {component(2, 5), component(1, 4), component(0, 3)};
}

int DefaultEgaAttribute(int attribute) {
    return kDefaultEgaAttributes[attribute & 15];
}

const Palette256& DefaultVgaPalette() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Palette256 palette = MakeDefaultVgaPalette();
    return palette;
}

bool DecodePaletteValue(long value, PaletteColour& out) {
    if (value < 0) return false;
    long red = value & 0xFF;
    long green = (value >> 8) & 0xFF;
    long blue = (value >> 16) & 0xFF;
    // The shift catches bits above the blue byte: 0x1000000 has three zero components but is still
    // refused.
    if ((value >> 24) != 0 || red > 63 || green > 63 || blue > 63) return false;
    out = {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
    return true;
}

}  // namespace corvane::platform
