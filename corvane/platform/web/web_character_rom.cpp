// The web page's character generator: the glyphs corvane_glyph_table rasterised at build
// time from the fonts the window uses (the page has no FreeType and no font files).
#include <cstdint>

#include "corvane/platform/graphics/character_rom.h"

namespace corvane::platform {
namespace {

constexpr uint16_t kGlyphRows[CharacterRom::kTableSize] = {
#include "glyph_rows.inc"
};

}  // namespace

std::shared_ptr<const CharacterRom> CharacterRom::Shared() {
    static const std::shared_ptr<const CharacterRom> rom = FromTable(kGlyphRows);
    return rom;
}

}  // namespace corvane::platform
