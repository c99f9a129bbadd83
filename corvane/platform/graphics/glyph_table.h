// The character generator's glyphs written as the rows of a C++ array initialiser: the web
// page has no FreeType, so its table is made at build time from the fonts the window uses
// (corvane_glyph_table) and read back with CharacterRom::FromTable.
#pragma once

#include <ostream>

#include "corvane/platform/graphics/character_rom.h"

namespace corvane::platform {

// CharacterRom::kTableSize hexadecimal numbers separated by commas, in FromTable's order.
void WriteGlyphTable(const CharacterRom& rom, std::ostream& out);

}  // namespace corvane::platform
