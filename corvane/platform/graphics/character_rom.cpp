// The glyph bitmaps of the character generator: one per character and cell size.
#include "corvane/platform/graphics/character_rom.h"

#include <algorithm>

namespace corvane::platform {

int GlyphWidth(GlyphSize size) {
    return size == GlyphSize::k9x16 ? 9 : 8;
}

int GlyphHeight(GlyphSize size) {
    switch (size) {
        case GlyphSize::k8x8:
            return 8;
        case GlyphSize::k8x14:
            return 14;
        default:
            return 16;
    }
}

// Shifting left frees bit 0 for the ninth column. Row 0x01 becomes 0x03 for character 196, joining
// it to the next cell, but 0x02 for character 65.
uint16_t NineColumnRow(uint8_t character, uint8_t row8) {
    uint16_t row = static_cast<uint16_t>(row8 << 1);
    if (character >= 192 && character <= 223) row |= row8 & 1;
    return row;
}

std::shared_ptr<const CharacterRom> CharacterRom::FromTable(const uint16_t* rows) {
    std::shared_ptr<CharacterRom> rom(new CharacterRom());
    for (Glyphs& glyphs : rom->glyphs_) {
        // Each pass consumes 4096 entries, so `rows` must point at kTableSize values with the
        // sizes in GlyphSize order.
        std::copy(rows, rows + glyphs.size(), glyphs.begin());
        rows += glyphs.size();
    }
    return rom;
}

const CharacterRom::Glyphs& CharacterRom::GlyphsOf(GlyphSize size) const {
    return glyphs_[static_cast<int>(size)];
}

uint16_t CharacterRom::Row(GlyphSize size, uint8_t character, int row) const {
    // Without this check a row past the end would read the next glyph's rows.
    if (row < 0 || row >= GlyphHeight(size)) return 0;
    return GlyphsOf(size)[character * kMaxRows + row];
}

bool CharacterRom::Pixel(GlyphSize size, uint8_t character, int x, int y) const {
    int width = GlyphWidth(size);
    if (x < 0 || x >= width) return false;
    // Column 0 of a 9-pixel row is bit 8. Row() returns 0 for a y outside the glyph, so only x is
    // checked here.
    return (Row(size, character, y) >> (width - 1 - x)) & 1;
}

}  // namespace corvane::platform
