/*
 * Expands drawn patterns into printable rows and hands out references to the stored results.
 * ToGlyph converts one pattern; the digits and the colon are each built on the first request and
 * kept until the program ends, so redrawing a digit builds no strings.
 */
#include "corvane/clock_calendar/clock_glyphs.h"
#include "corvane/platform/graphics/cp437.h"

#include <string_view>

namespace corvane::clock_calendar {

using namespace corvane::platform::cp437;
namespace {

// The glyphs as drawn: '#' is a full block (character 219), '.' a blank.
using Pattern = std::array<std::string_view, kGlyphRows>;

// The position in the table is the digit itself, so the order must stay 0 to 9. Each row is 8
// characters with its blanks included, so printing a new digit covers the old one without
// clearing.
constexpr std::array<Pattern, 10> kDigitPatterns = {{
    {"########", "##....##", "##....##", "##....##", "##....##", "##....##", "########"},
    {"..###...", "...##...", "...##...", "...##...", "...##...", "...##...", ".######."},
    {"########", "##....##", "......##", "########", "##......", "##....##", "########"},
    {"########", "##....##", "......##", "########", "......##", "##....##", "########"},
    {"##....##", "##....##", "##....##", "########", "......##", "......##", "......##"},
    {"########", "##......", "##......", "########", "......##", "##....##", "########"},
    {"########", "##....##", "##......", "########", "##....##", "##....##", "########"},
    {"########", "##....##", "......##", "......##", "......##", "......##", "......##"},
    {"########", "##....##", "##....##", "########", "##....##", "##....##", "########"},
    {"########", "##....##", "##....##", "########", "......##", "##....##", "########"},
}};

constexpr Pattern kColonPattern = {"..", "..", "##", "..", "##", "..", ".."};

Glyph ToGlyph(const Pattern& pattern) {
    Glyph glyph;
    for (int row = 0; row < kGlyphRows; ++row) {
        // Each pattern character adds one output character to a row that starts empty, so the
        // drawn width is kept.
        for (char c : pattern[row]) glyph[row] += c == '#' ? kFullBlock : ' ';
    }
    return glyph;
}

std::array<Glyph, 10> MakeDigitGlyphs() {
    std::array<Glyph, 10> glyphs;
    for (int digit = 0; digit < 10; ++digit) glyphs[digit] = ToGlyph(kDigitPatterns[digit]);
    return glyphs;
}

}  // namespace

const Glyph& DigitGlyph(int digit) {
    static const std::array<Glyph, 10> glyphs = MakeDigitGlyphs();
    // Any value outside 0-9 draws as 0, which keeps the index inside the table: -1 and 12 both
    // give the glyph of 0.
    return glyphs[static_cast<std::size_t>(digit < 0 || digit > 9 ? 0 : digit)];
}

const Glyph& ColonGlyph() {
    static const Glyph glyph = ToGlyph(kColonPattern);
    return glyph;
}

}  // namespace corvane::clock_calendar
