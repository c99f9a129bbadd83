#include "corvane/platform/graphics/glyph_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace corvane::platform {
namespace {

// The numbers of a written table, read as a compiler would read the initialiser.
std::vector<uint16_t> ReadTable(const std::string& text) {
    std::vector<uint16_t> rows;
    std::istringstream in(text);
    std::string number;
    while (std::getline(in, number, ',')) {
        if (number.find_first_not_of(" \n") == std::string::npos) continue;
        rows.push_back(static_cast<uint16_t>(std::stoul(number, nullptr, 16)));
    }
    return rows;
}

// The web page's glyphs go through the table: what it reads back must be the window's
// glyphs in every size, character and row (a size or row order mixed up shows here).
TEST(GlyphTable, ReadsBackAsTheRasterisedFonts) {
    auto fonts = CharacterRom::Shared();
    std::ostringstream written;
    WriteGlyphTable(*fonts, written);
    std::vector<uint16_t> rows = ReadTable(written.str());
    ASSERT_EQ(rows.size(), static_cast<size_t>(CharacterRom::kTableSize));
    auto table = CharacterRom::FromTable(rows.data());
    for (GlyphSize size : {GlyphSize::k8x8, GlyphSize::k8x14, GlyphSize::k8x16, GlyphSize::k9x16}) {
        for (int c = 0; c < 256; ++c) {
            for (int row = -1; row <= CharacterRom::kMaxRows; ++row) {
                auto character = static_cast<uint8_t>(c);
                ASSERT_EQ(table->Row(size, character, row), fonts->Row(size, character, row))
                    << "size " << static_cast<int>(size) << " character " << c << " row " << row;
            }
        }
    }
}

}  // namespace
}  // namespace corvane::platform
