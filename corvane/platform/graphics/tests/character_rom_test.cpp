/*
 * Checks the glyph bitmaps of the character ROM through its shared instance: cell sizes, known
 * block shapes, blanks, the letter A and reads outside a glyph. Most checks run over all four cell
 * sizes and count or probe single pixels, so they do not depend on the exact design of a font. The
 * ninth column is tested twice, first as a plain function on chosen bit patterns and then against
 * the loaded 9x16 font. The last tests cover sharing and the error for a missing font directory.
 */
#include "corvane/platform/graphics/character_rom.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

constexpr GlyphSize kAllSizes[] = {GlyphSize::k8x8, GlyphSize::k8x14, GlyphSize::k8x16,
                                   GlyphSize::k9x16};

// Adds up what Pixel returns, which counts one for each set pixel of the cell.
int CountPixels(const CharacterRom& rom, GlyphSize size, uint8_t character) {
    int count = 0;
    for (int y = 0; y < GlyphHeight(size); ++y) {
        for (int x = 0; x < GlyphWidth(size); ++x) count += rom.Pixel(size, character, x, y);
    }
    return count;
}

TEST(CharacterRom, SizesOfTheCells) {
    EXPECT_EQ(GlyphWidth(GlyphSize::k8x8), 8);
    EXPECT_EQ(GlyphHeight(GlyphSize::k8x8), 8);
    EXPECT_EQ(GlyphHeight(GlyphSize::k8x14), 14);
    EXPECT_EQ(GlyphHeight(GlyphSize::k8x16), 16);
    EXPECT_EQ(GlyphWidth(GlyphSize::k9x16), 9);
    EXPECT_EQ(GlyphHeight(GlyphSize::k9x16), 16);
}

TEST(CharacterRom, FullBlockFillsEveryCell) {
    auto rom = CharacterRom::Shared();
    for (GlyphSize size : kAllSizes) {
        // In the 9x16 cell this expects 144 pixels, so the ninth column has to be set as well.
        EXPECT_EQ(CountPixels(*rom, size, 219), GlyphWidth(size) * GlyphHeight(size));
    }
}

TEST(CharacterRom, HalfBlocksFillTheirHalves) {
    auto rom = CharacterRom::Shared();
    for (GlyphSize size : kAllSizes) {
        int h = GlyphHeight(size);
        EXPECT_TRUE(rom->Pixel(size, 223, 0, 0));  // upper half block
        EXPECT_FALSE(rom->Pixel(size, 223, 0, h - 1));
        EXPECT_TRUE(rom->Pixel(size, 220, 0, h - 1));  // lower half block
        EXPECT_FALSE(rom->Pixel(size, 220, 0, 0));
        EXPECT_TRUE(rom->Pixel(size, 221, 0, h / 2));  // left half block
        // Column 7 lies in the right half of both the 8 and the 9 pixel wide cells, so one probe
        // suits all sizes.
        EXPECT_FALSE(rom->Pixel(size, 221, 7, h / 2));
    }
}

TEST(CharacterRom, BlanksAreBlankAndEveryOtherCharacterHasPixels) {
    auto rom = CharacterRom::Shared();
    for (GlyphSize size : kAllSizes) {
        for (int code = 0; code < 256; ++code) {
            int pixels = CountPixels(*rom, size, static_cast<uint8_t>(code));
            // These three codes must have no pixel at all; a glyph missing from a font would show
            // up as a zero count in the other branch.
            if (code == 0 || code == 32 || code == 255) {
                EXPECT_EQ(pixels, 0) << "code " << code;
            } else {
                EXPECT_GT(pixels, 0) << "code " << code << " size " << static_cast<int>(size);
            }
        }
    }
}

TEST(CharacterRom, LetterAHasTheShapeOfAnA) {
    auto rom = CharacterRom::Shared();
    // In the 8x16 cell the A has an apex at the top and two legs that reach the baseline.
    int top = -1;
    // Stops at the first row with a pixel; top stays -1 if the glyph is empty.
    for (int y = 0; y < 16 && top < 0; ++y) {
        if (rom->Row(GlyphSize::k8x16, 'A', y) != 0) top = y;
    }
    // An assertion that ends the test, since the rows read below mean nothing without a top.
    ASSERT_GE(top, 0);
    uint16_t apex = rom->Row(GlyphSize::k8x16, 'A', top);
    EXPECT_EQ(__builtin_popcount(apex), 1);
    int bottom = -1;
    for (int y = 15; y >= 0 && bottom < 0; --y) {
        if (rom->Row(GlyphSize::k8x16, 'A', y) != 0) bottom = y;
    }
    uint16_t legs = rom->Row(GlyphSize::k8x16, 'A', bottom);
    // Bit 7 is column 0 of an 8-wide row, so 0x10 is column 3 and 0x02 is column 6.
    EXPECT_TRUE(legs & 0x80);   // left leg in the first column
    EXPECT_FALSE(legs & 0x10);  // open between the legs
    EXPECT_TRUE(legs & 0x02);   // right leg
    EXPECT_NE(CountPixels(*rom, GlyphSize::k8x16, 'A'), CountPixels(*rom, GlyphSize::k8x16, 'B'));
}

TEST(CharacterRom, NineColumnRule) {
    EXPECT_EQ(NineColumnRow(196, 0xFF), 0x1FF);  // horizontal line continues
    // Codes 192 to 223 repeat the eighth column in the ninth: 0x01 shifts to 0x002, and the copied
    // bit makes 0x003.
    EXPECT_EQ(NineColumnRow(192, 0x01), 0x003);
    EXPECT_EQ(NineColumnRow(223, 0x81), 0x103);
    // Outside the range the row only shifts left and the ninth column stays clear: 0xFF gives
    // 0x1FE.
    EXPECT_EQ(NineColumnRow(191, 0xFF), 0x1FE);  // just before the range
    EXPECT_EQ(NineColumnRow(224, 0xFF), 0x1FE);  // just after
    EXPECT_EQ(NineColumnRow('A', 0x81), 0x102);
}

// The 9x16 font is the VGA's own: a few letters have wider designs of their own, but the
// ninth column follows the text-mode rule for every character.
TEST(CharacterRom, NineWideFontFollowsTheNineColumnRule) {
    auto rom = CharacterRom::Shared();
    for (int code = 0; code < 256; ++code) {
        auto c = static_cast<uint8_t>(code);
        for (int y = 0; y < 16; ++y) {
            uint16_t row9 = rom->Row(GlyphSize::k9x16, c, y);
            if (code >= 192 && code <= 223) {
                // In this range the wide row must be exactly the 8x16 row with the rule applied.
                // For other codes only the ninth bit is compared, as the designs may differ.
                auto row8 = static_cast<uint8_t>(rom->Row(GlyphSize::k8x16, c, y));
                ASSERT_EQ(row9, NineColumnRow(c, row8)) << "code " << code << " row " << y;
            } else {
                ASSERT_EQ(row9 & 1, 0) << "code " << code << " row " << y;
            }
        }
    }
    // The A is one of the letters whose wide row matches the 8x16 one, moved left by one bit for
    // the blank ninth column.
    EXPECT_EQ(rom->Row(GlyphSize::k9x16, 'A', 8), rom->Row(GlyphSize::k8x16, 'A', 8) << 1);
}

TEST(CharacterRom, OutsideTheGlyphIsBlank) {
    auto rom = CharacterRom::Shared();
    // The full block has every pixel of its cell set, so a read that slipped back inside the glyph
    // would not be zero. Row 8 is the first one past the 8x8 cell.
    EXPECT_EQ(rom->Row(GlyphSize::k8x8, 219, 8), 0);
    EXPECT_EQ(rom->Row(GlyphSize::k8x16, 219, -1), 0);
    EXPECT_FALSE(rom->Pixel(GlyphSize::k8x8, 219, 8, 0));
    EXPECT_FALSE(rom->Pixel(GlyphSize::k8x8, 219, -1, 0));
}

TEST(CharacterRom, LoadedOnceAndShared) {
    // Compares addresses, so two equal copies would not pass.
    EXPECT_EQ(CharacterRom::Shared().get(), CharacterRom::Shared().get());
}

TEST(CharacterRom, MissingFontsAreReported) {
    try {
        CharacterRom::Load("/nonexistent/fonts");
        // Reached only if Load returns normally. An exception of another type is not caught here
        // and also fails the test.
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // The message has to name the full path of the font file, not just the directory.
        EXPECT_NE(std::string(e.what()).find("/nonexistent/fonts/Px_IBM_CGA.ttf"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace corvane::platform
