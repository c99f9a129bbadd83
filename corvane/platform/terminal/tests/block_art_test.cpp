#include "corvane/platform/terminal/block_art.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::platform {
namespace {

struct FitCase {
    int gridCols, gridRows, termCols, termRows;
    int left, top, cols, rows;
};

class FitPictureTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, FitsAtFourByThreeAndAtLeastTheTextGrid) {
    const FitCase& c = GetParam();
    PictureArea area = FitPicture(c.gridCols, c.gridRows, c.termCols, c.termRows);
    EXPECT_EQ(area.left, c.left);
    EXPECT_EQ(area.top, c.top);
    EXPECT_EQ(area.cols, c.cols);
    EXPECT_EQ(area.rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FitPictureTest,
    ::testing::Values(FitCase{80, 25, 80, 25, 0, 0, 80, 25},     // 66x25 at 4:3, widened
                      FitCase{80, 30, 80, 24, 0, 0, 80, 24},     // the grid's rows do not fit
                      FitCase{40, 25, 80, 25, 7, 0, 66, 25},     // 4:3 is wider than the grid
                      FitCase{80, 25, 120, 40, 7, 0, 106, 40},   // 4:3 is larger than the grid
                      FitCase{80, 25, 200, 60, 20, 0, 160, 60},  // limited by the rows
                      FitCase{80, 30, 80, 90, 0, 30, 80, 30},    // limited by the columns
                      FitCase{80, 25, 40, 12, 0, 0, 40, 12}));

// A picture of palette indices whose palette entry i is the colour i * 0x010101 (grey i).
struct Picture {
    Picture(int w, int h, uint8_t fill) : width(w), height(h), pixels(w * h, fill) {
        for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint32_t>(i) * 0x010101u;
    }
    void Set(int x, int y, uint8_t index) { pixels[y * width + x] = index; }
    IndexedPicture View() const { return {pixels.data(), palette, width, height}; }

    int width, height;
    std::vector<uint8_t> pixels;
    uint32_t palette[256];
};

TEST(BlockArt, OneColourCellsHaveThatBackgroundAndNoPattern) {
    Picture picture(16, 16, 200);
    for (CellDivision division : {kHalfBlocks, kQuadrants, kSextants}) {
        for (const ArtCell& cell : MakeBlockArt(picture.View(), {0, 0, 4, 2}, division)) {
            EXPECT_EQ(cell.background, 0xC8C8C8u);
            EXPECT_EQ(cell.pattern, 0);
        }
    }
}

TEST(BlockArt, HalfBlocksOneToOneKeepEveryPixel) {
    Picture picture(2, 4, 0);
    picture.Set(0, 1, 90);  // lower half of cell (0, 0)
    picture.Set(1, 2, 60);  // upper half of cell (1, 1)
    std::vector<ArtCell> art = MakeBlockArt(picture.View(), {0, 0, 2, 2}, kHalfBlocks);
    ASSERT_EQ(art.size(), 4u);
    EXPECT_EQ(art[0].foreground, 0x5A5A5Au);
    EXPECT_EQ(art[0].pattern, 2);
    EXPECT_EQ(art[1].pattern, 0);
    EXPECT_EQ(art[2].pattern, 0);
    EXPECT_EQ(art[3].foreground, 0x3C3C3Cu);
    EXPECT_EQ(art[3].pattern, 1);
}

TEST(BlockArt, ALineOnePixelWideKeepsItsColour) {
    // 8x8 pixels per cell, 4x4 per quadrant: a dim line on black in the lower quadrants of
    // the upper cells and a vertical one in the right quadrants of the lower-left cell.
    Picture picture(16, 16, 0);
    for (int x = 0; x < 16; ++x) picture.Set(x, 5, 100);
    for (int y = 8; y < 16; ++y) picture.Set(6, y, 150);
    std::vector<ArtCell> art = MakeBlockArt(picture.View(), {0, 0, 2, 2}, kQuadrants);
    for (int i : {0, 1}) {
        EXPECT_EQ(art[i].foreground, 0x646464u) << i;  // not an average with the black
        EXPECT_EQ(art[i].background, 0u) << i;
        EXPECT_EQ(art[i].pattern, 4 | 8) << i;
    }
    EXPECT_EQ(art[2].foreground, 0x969696u);
    EXPECT_EQ(art[2].pattern, 2 | 8);
    EXPECT_EQ(art[3].pattern, 0);
}

TEST(BlockArt, TheColourStandingOutIsTheForegroundEvenWhenItCoversMost) {
    // Three of four quadrants white, one black: white is the background, black stands out.
    Picture picture(4, 4, 255);
    for (int y = 2; y < 4; ++y) {
        for (int x = 2; x < 4; ++x) picture.Set(x, y, 0);
    }
    std::vector<ArtCell> art = MakeBlockArt(picture.View(), {0, 0, 1, 1}, kQuadrants);
    EXPECT_EQ(art[0].background, 0xFFFFFFu);
    EXPECT_EQ(art[0].foreground, 0u);
    EXPECT_EQ(art[0].pattern, 8);
}

TEST(BlockArt, SextantsDivideACellIntoTwoColumnsOfThree) {
    Picture picture(2, 3, 0);
    picture.Set(1, 1, 80);
    std::vector<ArtCell> art = MakeBlockArt(picture.View(), {0, 0, 1, 1}, kSextants);
    EXPECT_EQ(art[0].pattern, 8);  // middle row, right column
}

TEST(BlockArt, NothingInAnEmptyArea) {
    Picture picture(4, 4, 0);
    EXPECT_TRUE(MakeBlockArt(picture.View(), {0, 0, 0, 10}, kQuadrants).empty());
    EXPECT_TRUE(MakeBlockArt(picture.View(), {0, 0, 10, 0}, kQuadrants).empty());
}

TEST(BlockCharacters, DrawThePatternInTheForeground) {
    struct Case {
        CellDivision division;
        uint8_t pattern;
        wchar_t expected;
    };
    const Case cases[] = {
        {kHalfBlocks, 0, L' '},         {kHalfBlocks, 1, L'\u2580'},
        {kHalfBlocks, 2, L'\u2584'},    {kQuadrants, 1, L'\u2598'},
        {kQuadrants, 2, L'\u259D'},     {kQuadrants, 4, L'\u2596'},
        {kQuadrants, 8, L'\u2597'},     {kQuadrants, 5, L'\u258C'},
        {kQuadrants, 6, L'\u259E'},     {kQuadrants, 14, L'\u259F'},
        {kSextants, 1, L'\U0001FB00'},  {kSextants, 20, L'\U0001FB13'},
        {kSextants, 21, L'\u258C'},     {kSextants, 22, L'\U0001FB14'},
        {kSextants, 41, L'\U0001FB27'}, {kSextants, 42, L'\u2590'},
        {kSextants, 43, L'\U0001FB28'}, {kSextants, 62, L'\U0001FB3B'},
        {kSextants, 3, L'\U0001FB02'},  {kSextants, 0, L' '},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlockCharacter(c.division, c.pattern), c.expected)
            << c.division.cols << "x" << c.division.rows << " " << int{c.pattern};
    }
}

TEST(ShadeCharacters, FollowTheCellsBrightness) {
    EXPECT_EQ(ShadeCharacter({0xFFFFFF, 0x000000, 0}, kQuadrants), ' ');
    EXPECT_EQ(ShadeCharacter({0x000000, 0xFFFFFF, 0}, kQuadrants), '@');
    EXPECT_EQ(ShadeCharacter({0xFFFFFF, 0x000000, 3}, kQuadrants), '=');
    // A thin dim line on black is still seen.
    EXPECT_EQ(ShadeCharacter({0x202020, 0x000000, 1}, kSextants), '.');
}

}  // namespace
}  // namespace corvane::platform
