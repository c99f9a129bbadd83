#include "corvane/platform/window/picture_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::platform {
namespace {

struct FitCase {
    int modeWidth;
    int windowW;
    int windowH;
    PixelRect expected;
};

class PictureFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFitTest, WholeFactorCentred) {
    const FitCase& c = GetParam();
    PixelRect r = FitPicture(c.modeWidth, c.windowW, c.windowH);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
    EXPECT_EQ(r.w * 3, r.h * 4) << "picture is not 4:3";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PictureFitTest,
    ::testing::Values(FitCase{720, 720, 540, {0, 0, 720, 540}},         // text, exact
                      FitCase{720, 1920, 1080, {240, 0, 1440, 1080}},   // text, full HD
                      FitCase{640, 1920, 1080, {320, 60, 1280, 960}},   // 640x480 / 640x350
                      FitCase{320, 1920, 1080, {320, 60, 1280, 960}},   // 320x200, factor 4
                      FitCase{320, 1000, 1000, {20, 140, 960, 720}},    // factor 3
                      FitCase{640, 1279, 959, {319, 239, 640, 480}}));  // just below 2x

TEST(PictureFit, SmallerThanThePictureShrinksKeepingTheAspect) {
    PixelRect r = FitPicture(640, 320, 400);
    EXPECT_EQ(r.w, 320);
    EXPECT_EQ(r.h, 240);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 80);
}

TEST(PictureFit, DisplayBaseIsFourByThree) {
    EXPECT_EQ(DisplayBase(720).h, 540);
    EXPECT_EQ(DisplayBase(640).h, 480);
    EXPECT_EQ(DisplayBase(320).h, 240);
}

TEST(ScalePixels, RepeatsRowsAndColumnsByNearestNeighbour) {
    // 3x2 source over 7x5.
    std::vector<uint32_t> src = {1, 2, 3, 4, 5, 6};
    const int pitch = 9;
    std::vector<uint32_t> dst(pitch * 5, 99);
    ScalePixels(src.data(), 3, 2, dst.data(), pitch, 7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            uint32_t want = src[SourceIndex(y, 2, 5) * 3 + SourceIndex(x, 3, 7)];
            EXPECT_EQ(dst[y * pitch + x], want) << x << "," << y;
        }
        EXPECT_EQ(dst[y * pitch + 7], 99u) << "wrote past the area";
    }
    EXPECT_EQ(dst[0], 1u);
    EXPECT_EQ(dst[6], 3u);
    EXPECT_EQ(dst[4 * pitch + 6], 6u);
}

TEST(ScalePixels, SourceIndexSpreadsEvenly) {
    // 200 rows over 240: every source row shown once or twice, in order, none skipped.
    std::vector<int> seen(200, 0);
    int last = -1;
    for (int y = 0; y < 240; ++y) {
        int row = SourceIndex(y, 200, 240);
        ASSERT_GE(row, last);
        ++seen[row];
        last = row;
    }
    for (int count : seen) EXPECT_TRUE(count == 1 || count == 2);
}

}  // namespace
}  // namespace corvane::platform
