#include "corvane/demos_graphics/bouncing_shape.h"

#include <gtest/gtest.h>

#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using testing::kEsc;

class BouncingShapeTest : public ::testing::Test {
  protected:
    testing::ScriptedFrontEnd front;
    Platform platform{front};
    GraphicsDemoState state;
    EffectContext context{platform, state};
};

// A corner that lands exactly on 0 or on the limit is inside: no bounce, no random number.
TEST_F(BouncingShapeTest, ACornerOnTheEdgeDoesNotBounce) {
    struct Case {
        float coordinate, step, limit, expected;
    } cases[] = {
        {3, -3, 640, 0}, {637, 3, 640, 640}, {197.5f, 2.5f, 200, 200}, {1.5f, -1.5f, 200, 0}};
    for (const Case& c : cases) {
        float coordinate = c.coordinate, step = c.step;
        auto before = platform.Random().State();
        MoveCorner(context, coordinate, step, c.limit);
        EXPECT_EQ(coordinate, c.expected);
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(platform.Random().State(), before);
    }
}

// Beyond an edge the step is taken back and replaced by -sign(step) x (10 R R + 5 R), the
// three numbers drawn in that order.
TEST_F(BouncingShapeTest, ACornerBeyondTheEdgeBouncesWithANewSpeed) {
    struct Case {
        float coordinate, step, limit;
    } cases[] = {{2, -3, 640}, {639, 2, 640}, {199, 1.5f, 200}, {0, -2.5f, 200}};
    for (const Case& c : cases) {
        corvane::platform::Randomizer replica = platform.Random();
        float a = replica.Draw(), b = replica.Draw(), r = replica.Draw();
        float expected = (c.step > 0 ? -1.0f : 1.0f) * (10.0f * a * b + 5.0f * r);
        float coordinate = c.coordinate, step = c.step;
        MoveCorner(context, coordinate, step, c.limit);
        EXPECT_EQ(coordinate, c.coordinate);
        EXPECT_EQ(step, expected);
        EXPECT_LT(std::abs(step), 15.0f);
        EXPECT_TRUE(c.step > 0 ? step <= 0 : step >= 0);
    }
}

// Each step draws the entry stored eleven steps earlier and stores the moved corners in its
// place; the index wraps from 10 to 0.
TEST_F(BouncingShapeTest, StepDrawsTheOldEntryAndStoresTheNewCorners) {
    platform.EnterGraphicsMode(corvane::platform::GraphicsMode::k640x480x16);
    state.rings.firstX[1] = 100;
    state.rings.firstY[1] = 50;
    state.rings.secondX[1] = 120;
    state.rings.secondY[1] = 60;
    state.colourValue = 4;
    EXPECT_FALSE(BounceStep(context, ShapeKind::kBox, 640, 480));
    auto& screen = platform.GraphicsView();
    EXPECT_EQ(screen.PixelAt(100, 50), 4);
    EXPECT_EQ(screen.PixelAt(120, 60), 4);
    EXPECT_EQ(screen.PixelAt(110, 55), 0);  // an outline
    EXPECT_EQ(state.rings.firstX[1], 13);
    EXPECT_EQ(state.rings.secondX[1], 22);
    EXPECT_EQ(state.rings.firstY[1], 12.5f);
    EXPECT_EQ(state.rings.secondY[1], 21.5f);
    EXPECT_EQ(state.shape.ringIndex, 2);
    for (int i = 0; i < 9; ++i) BounceStep(context, ShapeKind::kLine, 640, 480);
    EXPECT_EQ(state.shape.ringIndex, 0);
    BounceStep(context, ShapeKind::kLine, 640, 480);
    EXPECT_EQ(state.shape.ringIndex, 1);
}

TEST_F(BouncingShapeTest, StepReportsEscapeAndDropsOtherKeys) {
    platform.EnterGraphicsMode(corvane::platform::GraphicsMode::k320x200x256);
    front.KeyAtPoll(1, "a");
    front.KeyAtPoll(2, kEsc);
    EXPECT_FALSE(BounceStep(context, ShapeKind::kFilledBox, 320, 200));
    EXPECT_TRUE(BounceStep(context, ShapeKind::kFilledBox, 320, 200));
    EXPECT_TRUE(platform.Keys().Buffer().Empty());
}

}  // namespace
}  // namespace corvane::demos_graphics
