#include "corvane/platform/window/picture_fit.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

struct FitCase {
    int modeWidth;
    int windowW;
    int windowH;
    ScaleRule rule;
    PixelRect expected;
};

class PictureFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFitTest, FourByThreeCentred) {
    const FitCase& c = GetParam();
    PixelRect r = FitPicture(c.modeWidth, c.windowW, c.windowH, c.rule);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
    EXPECT_EQ(r.w * 3, r.h * 4) << "picture is not 4:3";
}

constexpr ScaleRule kFit = ScaleRule::kFit;
constexpr ScaleRule kWhole = ScaleRule::kWholeFactors;

INSTANTIATE_TEST_SUITE_P(
    Modes, PictureFitTest,
    ::testing::Values(
        // As large as fits: the window's width or height, whichever is the narrower.
        FitCase{720, 720, 540, kFit, {0, 0, 720, 540}},        // text, exact
        FitCase{720, 1280, 1024, kFit, {0, 32, 1280, 960}},    // full screen on 1280x1024
        FitCase{720, 1366, 768, kFit, {171, 0, 1024, 768}},    // full screen on 1366x768
        FitCase{720, 900, 700, kFit, {0, 12, 900, 675}},       // a window between factors
        FitCase{720, 1920, 1080, kFit, {240, 0, 1440, 1080}},  // full HD
        FitCase{320, 1000, 800, kFit, {0, 25, 1000, 750}},     // 320x200 at 3.125
        FitCase{640, 1023, 800, kFit, {1, 17, 1020, 765}},     // width cut to a multiple of 4
        // By whole factors: the largest that fits, the rest border.
        FitCase{720, 1920, 1080, kWhole, {240, 0, 1440, 1080}},
        FitCase{720, 1280, 1024, kWhole, {280, 242, 720, 540}},
        FitCase{640, 1920, 1080, kWhole, {320, 60, 1280, 960}},   // 640x480 / 640x350
        FitCase{320, 1920, 1080, kWhole, {320, 60, 1280, 960}},   // 320x200, factor 4
        FitCase{320, 1000, 1000, kWhole, {20, 140, 960, 720}},    // factor 3
        FitCase{640, 1279, 959, kWhole, {319, 239, 640, 480}}));  // just below 2x

// Smaller than the picture at factor 1 (a window not yet brought back to its minimum size):
// the picture keeps that size, centred and cut, under either rule.
TEST(PictureFit, NeverSmallerThanFactorOne) {
    for (ScaleRule rule : {kFit, kWhole}) {
        PixelRect r = FitPicture(720, 600, 400, rule);
        EXPECT_EQ(r.w, 720);
        EXPECT_EQ(r.h, 540);
        EXPECT_EQ(r.x, -60);
        EXPECT_EQ(r.y, -70);
    }
}

TEST(PictureFit, ScaleRuleNames) {
    ScaleRule rule = kWhole;
    EXPECT_TRUE(ParseScaleRule("fit", &rule));
    EXPECT_EQ(rule, kFit);
    EXPECT_TRUE(ParseScaleRule("whole", &rule));
    EXPECT_EQ(rule, kWhole);
    EXPECT_FALSE(ParseScaleRule("Whole", &rule));
    EXPECT_FALSE(ParseScaleRule("", &rule));
    EXPECT_EQ(rule, kWhole);
}

TEST(PictureFit, DisplayBaseIsFourByThree) {
    EXPECT_EQ(DisplayBase(720).h, 540);
    EXPECT_EQ(DisplayBase(640).h, 480);
    EXPECT_EQ(DisplayBase(320).h, 240);
}

}  // namespace
}  // namespace corvane::platform
