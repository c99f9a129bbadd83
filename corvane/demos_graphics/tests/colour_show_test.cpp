// Effect L, the 256-colour show: colours, key checks and fills of its phases.
#include "corvane/demos_graphics/colour_show.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "corvane/demos_graphics/graphics_demo.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using corvane::platform::GraphicsMode;
using corvane::platform::Randomizer;
using testing::kEsc;

std::vector<uint8_t> Pixels(const Platform& platform) {
    const auto& screen = platform.GraphicsView();
    return {screen.Pixels(), screen.Pixels() + screen.Width() * screen.Height()};
}

class ColourShowTest : public ::testing::Test {
  protected:
    testing::ScriptedFrontEnd front;
    Platform platform{front};
    GraphicsDemoState state;
    EffectContext context{platform, state};
};

// Phase 1 counts its colour 2, 3, ..., 146 and back to 1: 147 never appears, and after
// 20000 rays the counter stands at 20000 mod 146 + 1 = 145.
TEST_F(ColourShowTest, CountedRaysNeverUseColour147) {
    EXPECT_FALSE(RunColourShowPhase(context, 1));
    EXPECT_EQ(front.polls, 20000);
    std::vector<uint8_t> pixels = Pixels(platform);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 147), 0);
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), 146), 0);
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), 1), 0);
    EXPECT_EQ(*std::max_element(pixels.begin(), pixels.end()), 146);
    EXPECT_EQ(state.colourValue, 145);
    EXPECT_EQ(platform.GraphicsView().DrawingColour(), 145);
}

// Phase 2 reads no keys: an ESC typed while it draws ends the show at the first key check
// of phase 3, after phase 2's 20000 colours and phase 3's first step.
TEST_F(ColourShowTest, EscapeDuringPhaseTwoIsReadInPhaseThree) {
    int sleepsInPhaseTwo = 0;
    front.afterSleep = [&](double, bool) {
        if (front.polls == 20000 && ++sleepsInPhaseTwo == 3) {
            platform.Keys().Buffer().Push(kEsc);
        }
    };
    RunGraphicsEffect(platform, state, 'L');
    EXPECT_GE(sleepsInPhaseTwo, 3);
    EXPECT_EQ(front.polls, 20001);
    EXPECT_EQ(state.shape.ringIndex, 2);
    EXPECT_EQ(state.shape.x1, 13);
    Randomizer replica;
    for (int i = 0; i < 20000 + 1; ++i) replica.Draw();
    EXPECT_EQ(platform.Random().State(), replica.State());
}

// Phase 15 fills from (100, 100) bounded by the fill colour: a fill whose colour the start
// pixel already has changes nothing; the next fill of another colour does.
TEST_F(ColourShowTest, AFillStartingOnItsOwnColourChangesNothing) {
    auto colours = [](Randomizer r, int n) {
        std::vector<int> k;
        for (int i = 0; i < n; ++i) k.push_back(static_cast<int>(std::floor(r.Draw() * 247)));
        return k;
    };
    while (true) {  // move on until fills 2 and 3 have one colour and fill 4 another
        std::vector<int> k = colours(platform.Random(), 4);
        if (k[1] == k[2] && k[3] != k[2]) break;
        platform.Random().Draw();
    }
    platform.EnterGraphicsMode(GraphicsMode::k320x200x256);
    auto& screen = platform.Graphics();
    for (int i = 0; i < 16; ++i) screen.Box(i * 10, i * 6, 319 - i * 10, 199 - i * 6, i * 16 + 3);
    std::vector<std::vector<uint8_t>> afterFill;  // the pace sleeps after fills 2 to 100
    front.afterSleep = [&](double, bool) { afterFill.push_back(Pixels(platform)); };
    EXPECT_FALSE(RunColourShowPhase(context, 15));
    ASSERT_EQ(afterFill.size(), 99u);
    EXPECT_EQ(afterFill[1], afterFill[0]);
    EXPECT_NE(afterFill[2], afterFill[1]);
    EXPECT_EQ(front.polls, 0);  // no key check
}

// The key check of phases 5, 6, 7 and 14 comes after their last shape: a key typed at
// their start is read only then, at the one check they make.
TEST_F(ColourShowTest, SomePhasesCheckTheKeysOnlyAtTheirEnd) {
    platform.EnterGraphicsMode(GraphicsMode::k320x200x256);
    for (int phase : {5, 6, 7, 14}) {
        SCOPED_TRACE(phase);
        int polls = front.polls;
        platform.Keys().Buffer().Push(kEsc);
        EXPECT_TRUE(RunColourShowPhase(context, phase));
        EXPECT_EQ(front.polls, polls + 1);
    }
}

}  // namespace
}  // namespace corvane::demos_graphics
