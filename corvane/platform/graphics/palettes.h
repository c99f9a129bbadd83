// The colour tables of the PC display adapters: the 16 text colours, the 64 colours of the
// EGA, the default EGA attribute mapping and the VGA's default 256-colour palette.
#pragma once

#include <array>
#include <cstdint>

namespace corvane::platform {

// One palette colour as the adapter holds it: red, green and blue of 0-63 each.
struct PaletteColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const PaletteColour&) const = default;
};

using Palette256 = std::array<PaletteColour, 256>;

// 0xRRGGBB with 8 bits per component (63 becomes 255).
uint32_t ToRgb888(PaletteColour colour);

// Text colour 0-15 (0 black ... 6 brown ... 15 bright white); the value is taken mod 16.
PaletteColour TextColour(int colour);

// EGA colour 0-63 (bits: 0 blue, 1 green, 2 red at 2/3, 3 blue, 4 green, 5 red at 1/3);
// the value is taken mod 64.
PaletteColour EgaColour(int colour);

// The EGA colour number that attribute 0-15 shows by default (6 is 20, brown; 8-15 are 56-63).
int DefaultEgaAttribute(int attribute);

// The palette the VGA loads for the 256-colour mode: 16 text colours, 16 greys, 216 hues in
// nine wheels of 24 (three intensities by three saturations), 8 blacks.
const Palette256& DefaultVgaPalette();

// A colour given as red + 256 x green + 65536 x blue, each 0-63. Returns false (and leaves
// `out` alone) when the value is negative or a component is above 63.
bool DecodePaletteValue(long value, PaletteColour& out);

}  // namespace corvane::platform
