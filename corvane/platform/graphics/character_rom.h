// CharacterRom: the glyphs of the PC character generator for all 256 code page 437
// characters in the four cell sizes 8x8, 8x14, 8x16 and 9x16, rasterised once from the
// PC ROM TrueType fonts of Debian's fonts-pc package with FreeType.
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

    // The glyphs from the installed fonts, loaded on first use and shared afterwards.
    // Throws std::runtime_error naming the file when a font cannot be loaded.
    static std::shared_ptr<const CharacterRom> Shared();

    // Loads the glyphs from the fonts in `fontDirectory`. Throws std::runtime_error
    // naming the file when a font cannot be loaded.
    static std::shared_ptr<const CharacterRom> Load(const std::string& fontDirectory);

    // Row `row` (0 = top) of the glyph of `character`: the pixel at column x (0 = left) is
    // bit (width - 1 - x). Rows outside the glyph are 0.
    uint16_t Row(GlyphSize size, uint8_t character, int row) const;

    // Whether the pixel at column x, row y of the glyph is set; false outside the glyph.
    bool Pixel(GlyphSize size, uint8_t character, int x, int y) const;

  private:
    static constexpr int kMaxRows = 16;
    using Glyphs = std::array<uint16_t, 256 * kMaxRows>;

    CharacterRom() = default;
    const Glyphs& GlyphsOf(GlyphSize size) const;

    std::array<Glyphs, 4> glyphs_{};
};

}  // namespace corvane::platform
