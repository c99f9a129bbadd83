/*
 * Tests the bouncing ball at three levels: the walk's arithmetic on a bare BallWalk, the drawing
 * on a bare GraphicsScreen, and the complete run through the harness with timed keys. The first
 * two need no platform, so a failure there points at the step or the drawing itself and not at
 * pacing or key handling.
 */
#include "corvane/demos_menus/colour_ball.h"

#include <gtest/gtest.h>

#include <set>

#include "corvane/demos_menus/tests/demo_harness.h"

namespace corvane::demos_menus {
namespace {

using corvane::platform::GraphicsMode;

TEST(ColourBallTest, LongSeededWalkStaysInsideAndNeverUsesColours0And255) {
    BallWalk walk;
    Randomizer random;
    std::set<float> xs, ys;
    std::set<int> colours;
    for (int i = 0; i < 200000; ++i) {
        // Integer division holds the clock value for three steps, so the walk is also tried with
        // several steps at the same time of day.
        float seconds = 61200.0f + static_cast<float>(i / 3) * 0.0549f;  // three steps a tick
        int colour = NextBallStep(walk, random, seconds);
        // ASSERT rather than EXPECT stops at the first bad step instead of reporting up to 200000
        // of them.
        ASSERT_GE(colour, 1) << "step " << i;
        ASSERT_LE(colour, 254) << "step " << i;
        ASSERT_TRUE(walk.ballX >= 7 && walk.ballX <= 313) << "step " << i << " x " << walk.ballX;
        ASSERT_TRUE(walk.ballY >= 7 && walk.ballY <= 193) << "step " << i << " y " << walk.ballY;
        xs.insert(walk.ballX);
        ys.insert(walk.ballY);
        colours.insert(colour);
    }
    // From (160, 100) in steps of 7 the walk reaches x = 13 and 307, y = 9 and 191 (the
    // next step out would cross 7 or 313 resp. 193), and it uses all 254 colours.
    EXPECT_EQ(*xs.begin(), 13);
    // 160 + 21 * 7 = 307; one more step would give 314, past the limit of 313.
    EXPECT_EQ(*xs.rbegin(), 307);
    EXPECT_EQ(*ys.begin(), 9);
    EXPECT_EQ(*ys.rbegin(), 191);
    EXPECT_EQ(colours.size(), 254u);
}

TEST(ColourBallTest, StepsIntoEdgesAndCornersAreUndoneOnThoseAxesOnly) {
    struct Case {
        float x, y;
        int direction;
        float wantX, wantY;
    };
    // Direction 1 adds 7 on both axes, 2 subtracts it on both, 3 goes right and up, 4 left and
    // down. From (307, 100), direction 1 would give x = 314, so x stays 307 while y still moves to
    // 107.
    const Case cases[] = {
        {160, 100, 1, 167, 107}, {160, 100, 2, 153, 93}, {160, 100, 3, 167, 93},
        {160, 100, 4, 153, 107},  // free steps
        {307, 191, 1, 307, 191}, {13, 9, 2, 13, 9},      {307, 9, 3, 307, 9},
        {13, 191, 4, 13, 191},  // the corners the walk reaches: both axes undone
        {307, 100, 1, 307, 107}, {13, 100, 4, 13, 107},  {160, 191, 4, 153, 191},
        {160, 9, 3, 167, 9},  // edges: one axis undone
    };
    for (const Case& c : cases) {
        BallWalk walk{c.x, c.y};
        MoveBall(walk, c.direction);
        EXPECT_EQ(walk.ballX, c.wantX) << c.x << "," << c.y << " d" << c.direction;
        EXPECT_EQ(walk.ballY, c.wantY) << c.x << "," << c.y << " d" << c.direction;
    }
}

TEST(ColourBallTest, BallRedrawnInPlaceTakesTheNewColourEverywhere) {
    GraphicsScreen graphics;
    graphics.SetMode(GraphicsMode::k320x200x256);
    auto count = [&](int colour) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) n += graphics.PixelAt(x, y) == colour;
        return n;
    };
    DrawBall(graphics, 313, 193, 40);
    int ball = count(40);
    // The full ellipse covers about 3.14 * 7 * 5.8 = 127 pixels, so a mere outline would fail
    // this.
    EXPECT_GT(ball, 120) << "a filled ball of radius 7 x 5.8";
    DrawBall(graphics, 313, 193, 41);
    // No pixel left in 40 and an equal count in 41 show that the second ball covers the first
    // completely.
    EXPECT_EQ(count(40), 0);
    EXPECT_EQ(count(41), ball);
}

TEST(ColourBallTest, RunsPacedUntilEscapeAndReturnsInTextMode) {
    DemoHarness h;
    h.front.KeyAt(5.0, "q");  // other keys are read and ignored
    h.front.KeyAt(10.0, "\x1b");
    int polls = 0;
    bool colour255 = false;
    h.front.onPoll = [&](int) {
        ++polls;
        const auto& g = h.platform.GraphicsView();
        // The flag latches: a single pixel of 255 at any poll of the run is enough to fail the
        // test.
        for (int i = 0; i < g.Width() * g.Height(); ++i) colour255 |= g.Pixels()[i] == 255;
    };
    RunColourBall(h.platform);
    EXPECT_FALSE(colour255);
    // The run polls about once per step, so the polls in the 10 seconds before ESC measure the
    // pacing, within 5 percent.
    EXPECT_NEAR(polls, 10 * kBallStepsPerSecond, 0.05 * 10 * kBallStepsPerSecond);
    EXPECT_EQ(h.platform.GraphicsView().Mode(), GraphicsMode::kNone);
    EXPECT_EQ(h.Screen().Columns(), 80);
    EXPECT_EQ(h.Row(1), std::string(80, ' '));
}

}  // namespace
}  // namespace corvane::demos_menus
