#include "corvane/platform/window/picture_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::platform {
namespace {

DisplayPicture Blank(int w, int h) {
    DisplayPicture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(static_cast<size_t>(w) * h, 0xFF000000u);
    return p;
}

void Set(DisplayPicture& p, int x, int y) {
    p.pixels[static_cast<size_t>(y) * p.width + x] ^= 0x00FFFFFFu;
}

struct ChangeCase {
    const char* what;
    std::vector<std::pair<int, int>> changedPixels;
    std::vector<PixelRect> expected;
};

// The ring of the graphics demonstration: the first row of cells and both edge columns of
// the 20 rows below it.
std::vector<std::pair<int, int>> RingPixels() {
    std::vector<std::pair<int, int>> pixels;
    for (int x = 0; x < 720; x += 16) pixels.emplace_back(x, 3);
    for (int y = 18; y < 336; y += 16) {
        pixels.emplace_back(3, y);
        pixels.emplace_back(715, y);
    }
    return pixels;
}

// Pictures of 720x400 (the text picture: 22.5 tiles across, 25 bands).
class ChangedRegionsTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedRegionsTest, RegionsCoverTheChangedTilesOnly) {
    const ChangeCase& c = GetParam();
    DisplayPicture shown = Blank(720, 400), now = shown;
    for (auto [x, y] : c.changedPixels) Set(now, x, y);
    std::vector<PixelRect> regions = ChangedRegions(now, shown);
    ASSERT_EQ(regions.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < regions.size(); ++i) {
        EXPECT_EQ(regions[i].x, c.expected[i].x) << c.what << " " << i;
        EXPECT_EQ(regions[i].y, c.expected[i].y) << c.what << " " << i;
        EXPECT_EQ(regions[i].w, c.expected[i].w) << c.what << " " << i;
        EXPECT_EQ(regions[i].h, c.expected[i].h) << c.what << " " << i;
    }
    CopyRegions(now, regions, shown);
    EXPECT_EQ(shown.pixels, now.pixels) << c.what << ": the regions hold every change";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedRegionsTest,
    ::testing::Values(
        ChangeCase{"nothing", {}, {}}, ChangeCase{"one pixel", {{40, 20}}, {{32, 16, 32, 16}}},
        ChangeCase{"the last, narrow tile", {{719, 399}}, {{704, 384, 16, 16}}},
        ChangeCase{"two neighbouring tiles", {{31, 0}, {32, 15}}, {{0, 0, 64, 16}}},
        ChangeCase{"tiles apart in a band", {{0, 0}, {100, 0}}, {{0, 0, 32, 16}, {96, 0, 32, 16}}},
        // Three regions instead of the box around them all.
        ChangeCase{"a ring", RingPixels(), {{0, 0, 720, 16}, {0, 16, 32, 320}, {704, 16, 16, 320}}},
        ChangeCase{"columns that differ from band to band",
                   {{0, 0}, {40, 16}},
                   {{0, 0, 32, 16}, {32, 16, 32, 16}}}));

// Text pictures that carry their cells' looks are compared cell by cell, and a run of
// changed cells is cut down to the pixels that differ in it: a glyph that covers part of its
// cell costs only that part, and a cell whose look changed without a visible difference costs
// nothing (9-pixel cells in 80 columns, 18 in 40).
struct TextChange {
    int row, column;     // the cell (0-based)
    int x0, x1, y0, y1;  // the pixels of the cell that change (inclusive), x0 > x1: none
};

TEST(ChangedRegions, TextPicturesChangeByTheChangedPixelsOfChangedCells) {
    for (int columns : {80, 40}) {
        const int cell = 720 / columns;
        DisplayPicture shown = Blank(720, 400);
        shown.cellLooks.assign(1 + 25 * columns, 0x20);
        shown.cellLooks[0] = 0x80000000u | (25 << 8) | columns;
        DisplayPicture now = shown;
        auto change = [&](const TextChange& c) {
            now.cellLooks[1 + c.row * columns + c.column] = 0x41;
            for (int y = c.y0; y <= c.y1; ++y) {
                for (int x = c.x0; x <= c.x1; ++x) Set(now, c.column * cell + x, c.row * 16 + y);
            }
        };
        change({0, columns - 1, 0, cell - 1, 0, 15});  // the whole cell
        change({5, 2, 2, 4, 4, 10});                   // a glyph in two cells side by side
        change({5, 3, 1, 3, 6, 12});
        change({9, 0, 1, 0, 0, 15});    // a new look of the same pixels
        change({11, 1, 3, 3, 15, 15});  // one pixel
        change({12, 1, 3, 3, 0, 0});    // one pixel: two rows apart from it
        std::vector<PixelRect> regions = ChangedRegions(now, shown);
        const std::vector<PixelRect> expected = {
            {720 - cell, 0, cell, 16}, {2 * cell + 2, 84, cell + 2, 9}, {cell + 3, 191, 1, 2}};
        ASSERT_EQ(regions.size(), expected.size()) << columns;
        for (size_t i = 0; i < regions.size(); ++i) {
            EXPECT_EQ(regions[i].x, expected[i].x) << columns << " " << i;
            EXPECT_EQ(regions[i].y, expected[i].y) << columns << " " << i;
            EXPECT_EQ(regions[i].w, expected[i].w) << columns << " " << i;
            EXPECT_EQ(regions[i].h, expected[i].h) << columns << " " << i;
        }
        CopyRegions(now, regions, shown);
        EXPECT_EQ(shown.pixels, now.pixels);
        EXPECT_EQ(shown.cellLooks, now.cellLooks);
    }
}

}  // namespace
}  // namespace corvane::platform
