#include "corvane/platform/terminal/narrow_glyphs.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

// Each line piece of code page 437 against the VT100 piece with the same arms, read off
// the Unicode names of the characters (single and double lines give the same piece).
TEST(NarrowGlyphs, LinePiecesKeepTheirArms) {
    struct Case {
        uint8_t code;
        char piece;
    } cases[] = {
        {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xDA, 'l'}, {0xC9, 'l'},
        {0xD5, 'l'}, {0xBF, 'k'}, {0xBB, 'k'}, {0xC0, 'm'}, {0xC8, 'm'}, {0xD9, 'j'},
        {0xBC, 'j'}, {0xC3, 't'}, {0xCC, 't'}, {0xB4, 'u'}, {0xB9, 'u'}, {0xC1, 'v'},
        {0xCA, 'v'}, {0xC2, 'w'}, {0xCB, 'w'}, {0xC5, 'n'}, {0xCE, 'n'}, {0xD8, 'n'},
    };
    for (const Case& c : cases) {
        NarrowGlyph glyph = NarrowGlyphFor(c.code);
        EXPECT_TRUE(glyph.alternate) << int(c.code);
        EXPECT_EQ(glyph.character, c.piece) << int(c.code);
    }
}

TEST(NarrowGlyphs, ShadesAndBlocksUseTheAlternateSet) {
    EXPECT_EQ(NarrowGlyphFor(0xB0).character, 'h');  // light shade: board of squares
    EXPECT_EQ(NarrowGlyphFor(0xB1).character, 'a');  // medium shade: checker board
    EXPECT_EQ(NarrowGlyphFor(0xDB).character, '0');  // full block
    for (uint8_t code : {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF}) {
        EXPECT_TRUE(NarrowGlyphFor(code).alternate) << int(code);
    }
}

// Every character has a printable narrow form; ASCII stays as it is.
TEST(NarrowGlyphs, EveryOtherCharacterIsPrintableAscii) {
    for (int code = 0; code < 256; ++code) {
        NarrowGlyph glyph = NarrowGlyphFor(static_cast<uint8_t>(code));
        EXPECT_GE(glyph.character, ' ') << code;
        EXPECT_LE(glyph.character, '~') << code;
        if (code >= 32 && code < 127) {
            EXPECT_FALSE(glyph.alternate);
            EXPECT_EQ(glyph.character, code);
        }
    }
    EXPECT_EQ(NarrowGlyphFor(0x82).character, 'e');  // é
    EXPECT_EQ(NarrowGlyphFor(0x9A).character, 'U');  // Ü
    EXPECT_EQ(NarrowGlyphFor(0xA4).character, 'n');  // ñ
    EXPECT_EQ(NarrowGlyphFor(0xFF).character, ' ');  // no-break space
}

TEST(NarrowGlyphs, AsciiLookAlikesOfLinesAndShades) {
    EXPECT_EQ(AsciiLookAlike(0xC4), '-');
    EXPECT_EQ(AsciiLookAlike(0xCD), '=');
    EXPECT_EQ(AsciiLookAlike(0xB3), '|');
    EXPECT_EQ(AsciiLookAlike(0xC9), '+');
    EXPECT_EQ(AsciiLookAlike(0xB1), '#');
    EXPECT_EQ(AsciiLookAlike('A'), 'A');
}

}  // namespace
}  // namespace corvane::platform
