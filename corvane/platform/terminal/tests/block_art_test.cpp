/*
 * Checks how a picture is fitted into a grid of terminal cells, each showing two pixels one above
 * the other, and how source pixels are mixed into those halves. The parameterised test covers size
 * and position with a picture of a single colour; the others use patterns whose result can be
 * worked out by hand, and areas without room.
 */
#include "corvane/platform/terminal/block_art.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::platform {
namespace {

struct FitCase {
    // The first row of fields is the input, the second the expected placement in cells.
    int width, height, cols, rows;
    int left, top, artCols, artRows;
};

class BlockArtFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(BlockArtFitTest, FitsAtFourByThreeCentred) {
    const FitCase& c = GetParam();
    std::vector<uint32_t> pixels(c.width * c.height, 0x123456);
    BlockArt art = MakeBlockArt(pixels.data(), c.width, c.height, c.cols, c.rows);
    EXPECT_EQ(art.left, c.left);
    EXPECT_EQ(art.top, c.top);
    EXPECT_EQ(art.cols, c.artCols);
    EXPECT_EQ(art.rows, c.artRows);
    ASSERT_EQ(art.cells.size(), static_cast<size_t>(c.artCols * c.artRows));
    for (const BlockCell& cell : art.cells) {
        ASSERT_EQ(cell.top, 0x123456u);
        ASSERT_EQ(cell.bottom, 0x123456u);
    }
}

// 25 rows hold 50 half blocks, and 50 * 4 / 3 gives 66 columns, starting at (80 - 66) / 2 = 7.
// 320x200 lands in the same place because the shape is taken as 4:3 whatever the pixel counts. In
// 40x40 the width is the limit: 40 columns need 30 half blocks, so 15 rows, and (40 - 15) / 2
// rounds down to 12.
INSTANTIATE_TEST_SUITE_P(Sizes, BlockArtFitTest,
                         ::testing::Values(FitCase{640, 480, 80, 25, 7, 0, 66, 25},
                                           FitCase{320, 200, 80, 25, 7, 0, 66, 25},
                                           FitCase{640, 350, 200, 60, 20, 0, 160, 60},
                                           FitCase{640, 480, 40, 40, 0, 12, 40, 15}));

TEST(BlockArt, OneToOneKeepsEveryPixelInItsHalf) {
    // 8x6 picture into 8x3 cells: exactly one source pixel per half block.
    std::vector<uint32_t> pixels(8 * 6);
    for (int y = 0; y < 6; ++y) {
        // Each pixel carries its own position, y in the red byte and x in the blue, so a wrong
        // value tells which pixel was taken instead.
        for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = static_cast<uint32_t>(y << 16 | x);
    }
    BlockArt art = MakeBlockArt(pixels.data(), 8, 6, 8, 3);
    ASSERT_EQ(art.cols, 8);
    ASSERT_EQ(art.rows, 3);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 8; ++x) {
            const BlockCell& cell = art.cells[row * 8 + x];
            EXPECT_EQ(cell.top, static_cast<uint32_t>((2 * row) << 16 | x));
            EXPECT_EQ(cell.bottom, static_cast<uint32_t>((2 * row + 1) << 16 | x));
        }
    }
}

TEST(BlockArt, DownscaleAveragesEachPixelsArea) {
    // 16x12 checkerboard of black and 0xFEFEFE into 8x3 cells: 2x2 source pixels per
    // half block, all mixing to the middle grey.
    std::vector<uint32_t> pixels(16 * 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) pixels[y * 16 + x] = (x + y) % 2 ? 0xFEFEFE : 0x000000;
    }
    BlockArt art = MakeBlockArt(pixels.data(), 16, 12, 8, 3);
    ASSERT_EQ(art.cells.size(), 24u);
    for (const BlockCell& cell : art.cells) {
        // Two of the four pixels are 0xFE, so each part is 2 * 254 / 4 = 127, or 0x7F, with no
        // remainder to round.
        EXPECT_EQ(cell.top, 0x7F7F7Fu);
        EXPECT_EQ(cell.bottom, 0x7F7F7Fu);
    }
}

TEST(BlockArt, NothingFitsInAnEmptyArea) {
    std::vector<uint32_t> pixels(16, 0);
    EXPECT_TRUE(MakeBlockArt(pixels.data(), 4, 4, 0, 10).cells.empty());
    EXPECT_TRUE(MakeBlockArt(pixels.data(), 4, 4, 10, 0).cells.empty());
}

}  // namespace
}  // namespace corvane::platform
