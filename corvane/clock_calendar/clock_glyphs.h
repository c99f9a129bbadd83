// The large block digits of the chiming clock: one glyph of 7 text rows per digit (8 cells
// wide) and one for the colon (2 cells wide), as code page 437 text ready to print.
#pragma once

#include <array>
#include <string>

namespace corvane::clock_calendar {

inline constexpr int kGlyphRows = 7;
using Glyph = std::array<std::string, kGlyphRows>;

const Glyph& DigitGlyph(int digit);  // digit 0-9
const Glyph& ColonGlyph();

}  // namespace corvane::clock_calendar
