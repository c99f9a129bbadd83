#include "corvane/platform/animation_pace.h"

#include <gtest/gtest.h>

#include <vector>

#include "corvane/testing/scripted_front_end.h"

namespace corvane::platform {
namespace {

// A program that draws instantly: the pace alone sets how long its units take (the first
// only starts the clock), and it
// sleeps about once per frame, never for much more than a frame.
TEST(AnimationPaceTest, HoldsAFastProgramToItsRate) {
    testing::ScriptedFrontEnd front;
    AnimationPace pace(front, 300.0);
    for (int i = 0; i < 600; ++i) pace.Step();
    EXPECT_NEAR(front.now, 599 / 300.0, AnimationPace::FrameSeconds);
    EXPECT_GE(front.sleeps, 1.0 / AnimationPace::FrameSeconds);
    EXPECT_LE(front.sleeps, 2.0 / AnimationPace::FrameSeconds + 1);
}

// A program slower than the rate is never held back.
TEST(AnimationPaceTest, NeverSleepsForASlowProgram) {
    testing::ScriptedFrontEnd front;
    AnimationPace pace(front, 60.0);
    for (int i = 0; i < 200; ++i) {
        front.now += 0.02;  // each unit takes longer than 1/60 s by itself
        pace.Step();
    }
    EXPECT_EQ(front.sleeps, 0);
}

// After a long pause the pace does not rush: the next units take their time again.
TEST(AnimationPaceTest, StartsAfreshAfterFallingBehind) {
    testing::ScriptedFrontEnd front;
    AnimationPace pace(front, 100.0);
    for (int i = 0; i < 100; ++i) pace.Step();
    front.now += 5.0;  // the program waited for something
    double before = front.now;
    for (int i = 0; i < 100; ++i) pace.Step();
    EXPECT_NEAR(front.now - before, 0.99, AnimationPace::FrameSeconds);
}

// Several units at once count as that many, and a new rate starts timing afresh.
TEST(AnimationPaceTest, CountsUnitsAndRestartsWithANewRate) {
    testing::ScriptedFrontEnd front;
    AnimationPace pace(front, 1000.0);
    for (int i = 0; i < 10; ++i) pace.Step(50.0);
    EXPECT_NEAR(front.now, 0.45, AnimationPace::FrameSeconds);
    pace.SetRate(10.0);
    double before = front.now;
    for (int i = 0; i < 10; ++i) pace.Step();
    EXPECT_NEAR(front.now - before, 0.9, AnimationPace::FrameSeconds);
}

// The front end hears when the next unit, as large as the last, is due.
TEST(AnimationPaceTest, TellsTheFrontEndWhenTheNextUnitIsDue) {
    struct DueFrontEnd : testing::ScriptedFrontEnd {
        void AnimationUnitDue(double seconds) override { dues.push_back(seconds); }
        std::vector<double> dues;
    } front;
    front.now = 2.0;
    AnimationPace pace(front, 100.0);
    pace.Step();
    front.now += 0.001;
    pace.Step();
    front.now += 0.001;
    pace.Step(4.0);
    ASSERT_EQ(front.dues.size(), 3u);
    EXPECT_DOUBLE_EQ(front.dues[0], 2.01) << "the first unit only starts the clock";
    EXPECT_DOUBLE_EQ(front.dues[1], 2.02);
    EXPECT_DOUBLE_EQ(front.dues[2], 2.09);
}

}  // namespace
}  // namespace corvane::platform
