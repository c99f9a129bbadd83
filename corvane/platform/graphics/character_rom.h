// CharacterRom: the glyphs of the PC character generator for all 256 code page 437
// characters in the four cell sizes 8x8, 8x14, 8x16 and 9x16, rasterised once from the
// PC ROM TrueType fonts of Debian's fonts-pc package with FreeType (character_rom_fonts.cpp);
// the web page, which has no FreeType, gets the same glyphs as a table made at build time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace corvane::platform {

enum class GlyphSize { k8x8, k8x14, k8x16, k9x16 };

int GlyphWidth(GlyphSize size);
int GlyphHeight(GlyphSize size);

// The 9-pixel row that text mode shows for an 8-pixel row: the 9th column repeats the 8th
// for the line-drawing characters 192-223 and is blank for all others. Bit 8 is the left
// pixel.
uint16_t NineColumnRow(uint8_t character, uint8_t row8);

class CharacterRom {
  public:
    // Where Debian installs the fonts-pc TrueType files.
    static constexpr const char* kDefaultFontDirectory = "/usr/share/fonts/pc";

    // Rows per glyph in a table (glyphs of fewer rows leave the rest 0).
    static constexpr int kMaxRows = 16;
    // Entries of a whole table: the four sizes in GlyphSize order, 256 glyphs each.
    static constexpr int kTableSize = 4 * 256 * kMaxRows;

    // The glyphs from the installed fonts (in the web page: from its table), made on first
    // use and shared afterwards. Throws std::runtime_error naming the file when a font
    // cannot be loaded.
    static std::shared_ptr<const CharacterRom> Shared();

    // The glyphs of a table of kTableSize rows as Row() gives them, size by size, glyph by
    // glyph, kMaxRows rows each.
    static std::shared_ptr<const CharacterRom> FromTable(const uint16_t* rows);

    // Loads the glyphs from the fonts in `fontDirectory`. Throws std::runtime_error
    // naming the file when a font cannot be loaded.
    static std::shared_ptr<const CharacterRom> Load(const std::string& fontDirectory);

    // Row `row` (0 = top) of the glyph of `character`: the pixel at column x (0 = left) is
    // bit (width - 1 - x). Rows outside the glyph are 0.
    uint16_t Row(GlyphSize size, uint8_t character, int row) const;

    // Whether the pixel at column x, row y of the glyph is set; false outside the glyph.
    bool Pixel(GlyphSize size, uint8_t character, int x, int y) const;

  private:
    using Glyphs = std::array<uint16_t, 256 * kMaxRows>;

    CharacterRom() = default;
    const Glyphs& GlyphsOf(GlyphSize size) const;

    std::array<Glyphs, 4> glyphs_{};
};

}  // namespace corvane::platform
