/*
 * Prints the rows that CharacterRom::Row returns as text, nesting size, character and row in the
 * order in which FromTable copies them back.
 */
#include "corvane/platform/graphics/glyph_table.h"

#include <cstdio>

namespace corvane::platform {

void WriteGlyphTable(const CharacterRom& rom, std::ostream& out) {
    constexpr GlyphSize kSizes[] = {GlyphSize::k8x8, GlyphSize::k8x14, GlyphSize::k8x16,
                                    GlyphSize::k9x16};
    char number[16];
    for (GlyphSize size : kSizes) {
        for (int character = 0; character < 256; ++character) {
            for (int row = 0; row < CharacterRom::kMaxRows; ++row) {
                uint16_t bits = rom.Row(size, static_cast<uint8_t>(character), row);
                // The widest row has nine bits, 0x1FF, so three digits suffice and columns line
                // up.
                std::snprintf(number, sizeof number, "0x%03X,", bits);
                out << number;
            }
            out << '\n';
        }
    }
}

}  // namespace corvane::platform
