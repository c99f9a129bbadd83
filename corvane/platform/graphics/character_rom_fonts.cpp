// Rasterises the PC ROM fonts with FreeType into one bitmap per character and cell size.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/graphics/cp437.h"

namespace corvane::platform {
namespace {

struct FontFile {
    GlyphSize size;
    const char* name;
};

constexpr FontFile kFontFiles[] = {
    {GlyphSize::k8x8, "Px_IBM_CGA.ttf"},
    {GlyphSize::k8x14, "Px_IBM_EGA8.ttf"},
    {GlyphSize::k8x16, "Px_IBM_VGA8.ttf"},
    {GlyphSize::k9x16, "Px_IBM_VGA9.ttf"},
};

// Owns the FreeType library handle for the duration of one load.
class FreeTypeLibrary {
  public:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("cannot start FreeType");
    }
    ~FreeTypeLibrary() { FT_Done_FreeType(library_); }
    // A copy would release the same handle a second time.
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    FT_Library Get() const { return library_; }

  private:
    FT_Library library_ = nullptr;
};

// Owns one open font face. It must be destroyed before its library, since FT_Done_FreeType also
// closes the faces made from it; RasteriseFont keeps it local, inside the library's lifetime in
// Load.
class FontFace {
  public:
    FontFace(FT_Library library, const std::string& path) {
        if (FT_New_Face(library, path.c_str(), 0, &face_) != 0) {
            throw std::runtime_error("cannot load font " + path +
                                     " (the fonts-pc package provides it)");
        }
    }
    ~FontFace() { FT_Done_Face(face_); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    FT_Face Get() const { return face_; }

  private:
    FT_Face face_ = nullptr;
};

// The pixel size at which the font's ascender-to-descender height is exactly one cell: the
// size its outlines were traced at, so every outline edge falls on a pixel edge.
int NativePixelSize(FT_Face face, int cellHeight) {
    // FreeType gives the descender as a negative number, so subtracting it adds the part below the
    // baseline. With ascender 900, descender -300 and 1000 units per em, a 16-row cell gives
    // (16000 + 600) / 1200 = 13 pixels, rounded to nearest.
    int unitsPerCell = face->ascender - face->descender;
    // Keeps the divisor positive for a font without usable metrics; the result is then cellHeight
    // itself.
    if (unitsPerCell <= 0) unitsPerCell = face->units_per_EM;
    return (cellHeight * face->units_per_EM + unitsPerCell / 2) / unitsPerCell;
}

// Copies the rendered monochrome bitmap of `slot` into the cell rows at `rows`.
void CopyBitmap(FT_GlyphSlot slot, int ascender, int width, int height, uint16_t* rows) {
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned r = 0; r < bitmap.rows; ++r) {
        // bitmap_top counts rows from the baseline up to the bitmap's top edge. With ascender 12
        // and bitmap_top 10 the first bitmap row lands in cell row 2.
        int y = ascender - slot->bitmap_top + static_cast<int>(r);
        if (y < 0 || y >= height) continue;
        const unsigned char* line = bitmap.buffer + static_cast<long>(r) * bitmap.pitch;
        for (unsigned b = 0; b < bitmap.width; ++b) {
            int x = slot->bitmap_left + static_cast<int>(b);
            if (x < 0 || x >= width) continue;
            // Pixels are packed eight to a byte, leftmost in the highest bit: b = 10 is bit 5 of
            // byte 1.
            if ((line[b / 8] >> (7 - b % 8)) & 1)
                rows[y] |= static_cast<uint16_t>(1u << (width - 1 - x));
        }
    }
}

// Bits are only ORed in and missing glyphs are skipped, so `glyphs` must arrive zeroed, with room
// for 256 * rowsPerGlyph rows.
void RasteriseFont(FT_Library library, const std::string& path, GlyphSize size, uint16_t* glyphs,
                   int rowsPerGlyph) {
    FontFace face(library, path);
    int width = GlyphWidth(size);
    int height = GlyphHeight(size);
    if (FT_Set_Pixel_Sizes(face.Get(), 0, NativePixelSize(face.Get(), height)) != 0) {
        throw std::runtime_error("cannot size font " + path);
    }
    // The metric is in 64ths of a pixel; adding 32 rounds to nearest, so 800 (12.5 pixels) becomes
    // 13.
    int ascender = static_cast<int>((face.Get()->size->metrics.ascender + 32) >> 6);
    for (int code = 0; code < 256; ++code) {
        FT_UInt index = FT_Get_Char_Index(face.Get(), Cp437ToUnicode(static_cast<uint8_t>(code)));
        if (index == 0) continue;  // no glyph: the cell stays blank
        // The monochrome flags yield one bit per pixel, the layout CopyBitmap decodes.
        if (FT_Load_Glyph(face.Get(), index,
                          FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
            throw std::runtime_error("cannot render character " + std::to_string(code) + " of " +
                                     path);
        }
        // The face has a single glyph slot that the next load overwrites, so the bitmap is copied
        // out at once.
        CopyBitmap(face.Get()->glyph, ascender, width, height, glyphs + code * rowsPerGlyph);
    }
}

}  // namespace

std::shared_ptr<const CharacterRom> CharacterRom::Shared() {
    // Initialised by the first caller, even with several threads; if Load throws, the next call
    // tries again.
    static const std::shared_ptr<const CharacterRom> rom = Load(kDefaultFontDirectory);
    return rom;
}

std::shared_ptr<const CharacterRom> CharacterRom::Load(const std::string& fontDirectory) {
    // The constructor is private, so std::make_shared could not call it. The glyph arrays start
    // zeroed, as RasteriseFont needs.
    std::shared_ptr<CharacterRom> rom(new CharacterRom());
    FreeTypeLibrary library;
    for (const FontFile& file : kFontFiles) {
        Glyphs& glyphs = rom->glyphs_[static_cast<int>(file.size)];
        RasteriseFont(library.Get(), fontDirectory + "/" + file.name, file.size, glyphs.data(),
                      kMaxRows);
    }
    return rom;
}

}  // namespace corvane::platform
