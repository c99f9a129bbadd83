/*
 * Checks the size and place FitPicture gives the picture in a window: the largest whole multiple
 * of the mode's 4:3 base size that fits, centred, or a shrunken picture when not even the base
 * fits. The base sizes themselves are checked through DisplayBase.
 */
#include "corvane/platform/window/picture_fit.h"

#include <gtest/gtest.h>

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

// Mode width 720 has a 720x540 base, which fits 1920x1080 twice; the 480 columns left over put x
// at 240. Odd remainders round down: 1279 - 640 leaves 639, so x is 319.
INSTANTIATE_TEST_SUITE_P(
    Modes, PictureFitTest,
    ::testing::Values(FitCase{720, 720, 540, {0, 0, 720, 540}},         // text, exact
                      FitCase{720, 1920, 1080, {240, 0, 1440, 1080}},   // text, full HD
                      FitCase{640, 1920, 1080, {320, 60, 1280, 960}},   // 640x480 / 640x350
                      FitCase{320, 1920, 1080, {320, 60, 1280, 960}},   // 320x200, factor 4
                      FitCase{320, 1000, 1000, {20, 140, 960, 720}},    // factor 3
                      FitCase{640, 1279, 959, {319, 239, 640, 480}}));  // just below 2x

TEST(PictureFit, SmallerThanThePictureShrinksKeepingTheAspect) {
    // The width is the limit here: 320 columns give 240 rows, and (400 - 240) / 2 puts y at 80.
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

}  // namespace
}  // namespace corvane::platform
