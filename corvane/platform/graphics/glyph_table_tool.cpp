// corvane_glyph_table FILE: writes the glyphs of the installed PC ROM fonts, rasterised as
// the window does it, to FILE as an array initialiser for the web page's character generator.
#include <cstdio>
#include <exception>
#include <fstream>

#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/graphics/glyph_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvane_glyph_table FILE\n");
        return 2;
    }
    try {
        std::ofstream out(argv[1]);
        corvane::platform::WriteGlyphTable(*corvane::platform::CharacterRom::Shared(), out);
        out.close();
        if (!out) {
            std::fprintf(stderr, "corvane_glyph_table: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "corvane_glyph_table: %s\n", failure.what());
        return 1;
    }
    return 0;
}
