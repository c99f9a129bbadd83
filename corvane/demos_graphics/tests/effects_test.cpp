// The effects A-K and M-U run through the demonstration's dispatch, stopped by ESC at a
// chosen key check; their pictures are compared with pictures drawn directly from the
// effects' rules, or checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "corvane/demos_graphics/graphics_demo.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/numeric.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using corvane::platform::GraphicsMode;
using corvane::platform::GraphicsScreen;
using corvane::platform::Randomizer;
using corvane::platform::RoundHalfEven;
using testing::kEsc;

std::vector<uint8_t> PixelsOf(const GraphicsScreen& screen) {
    return {screen.Pixels(), screen.Pixels() + screen.Width() * screen.Height()};
}

class EffectsTest : public ::testing::Test {
  protected:
    // Runs effect `letter`, ESC arriving at its `checks`-th key check.
    void Run(char letter, int checks) {
        front.KeyAtPoll(front.polls + checks, kEsc);
        RunGraphicsEffect(platform, state, letter);
    }
    // The pixels at the `checks`-th key check of effect `letter` (before any clearing on
    // the way out), with ESC read there.
    // `alsoThen` sees the state there too.
    std::vector<uint8_t> PixelsAtCheck(char letter, int checks,
                                       const std::function<void()>& alsoThen = nullptr) {
        int at = front.polls + checks;
        std::vector<uint8_t> seen;
        front.onPoll = [&](int poll) {
            if (poll != at) return;
            seen = PixelsOf(platform.GraphicsView());
            if (alsoThen) alsoThen();
        };
        Run(letter, checks);
        front.onPoll = nullptr;
        return seen;
    }

    testing::ScriptedFrontEnd front;
    Platform platform{front};
    GraphicsDemoState state;
};

// A from page 1 starts with empty rings: its first steps draw only the top-left pixel,
// beside the start box in the colour the title left. From page 2 it draws the old rings.
TEST_F(EffectsTest, RandomBoxesFromPageOneStartsWithEmptyRings) {
    Run('A', 40);
    ASSERT_NE(state.rings.firstX[5], 0);
    state.colourValue = 3;
    std::vector<uint8_t> seen = PixelsAtCheck('A', 5);  // colours 2, 3, 4, 5, 6
    GraphicsScreen expected;
    expected.SetMode(GraphicsMode::k640x480x16);
    expected.Box(10, 10, 20, 20, 3);
    expected.Pset(0, 0, 6);
    EXPECT_EQ(seen, PixelsOf(expected));

    Run('A', 40);
    state.menuPage = 2;
    state.colourValue = 3;
    EXPECT_NE(PixelsAtCheck('A', 5), PixelsOf(expected));
}

// B after A: its first eleven steps draw A's last eleven positions as filled boxes in the
// colours 2-7, 9-13, clipped to 320 x 200, over the start box outline.
TEST_F(EffectsTest, BoxesAfterRandomBoxesDrawItsLastPositions) {
    Run('A', 150);
    HistoryRings left = state.rings;
    float largestX = 0, largestY = 0;
    for (int i = 0; i < kRingSize; ++i) {
        largestX = std::max({largestX, left.firstX[i], left.secondX[i]});
        largestY = std::max({largestY, left.firstY[i], left.secondY[i]});
    }
    ASSERT_GT(largestX, 320);  // so clipping matters
    ASSERT_GT(largestY, 200);
    state.colourValue = 2;
    std::vector<uint8_t> seen = PixelsAtCheck('B', 11);
    GraphicsScreen expected;
    expected.SetMode(GraphicsMode::k320x200x256);
    expected.Box(10, 10, 20, 20, 2);
    const int colours[] = {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};
    for (int k = 0; k < kRingSize; ++k) {
        int i = (1 + k) % kRingSize;
        expected.FilledBox(left.firstX[i], left.firstY[i], left.secondX[i], left.secondY[i],
                           colours[k]);
    }
    EXPECT_EQ(seen, PixelsOf(expected));
}

// After fifty colour cycles the screen is cleared and the start shape is drawn at the
// corners reached in the colour after the cycle's top one (16 drawn as 15, 233); the next
// step draws the next ring entry in colour 2.
TEST_F(EffectsTest, ColourCyclesClearAfterFiftyCycles) {
    struct Case {
        char letter;
        int stepsPerCycle;
        GraphicsMode mode;
        int restartColour;
        bool line;
    } cases[] = {{'A', 13, GraphicsMode::k640x480x16, 15, false},
                 {'C', 13, GraphicsMode::k640x480x16, 15, true},
                 {'B', 230, GraphicsMode::k320x200x256, 233, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        int steps = 50 * c.stepsPerCycle;
        BouncingShape reached;
        HistoryRings rings;
        std::vector<uint8_t> seen;
        int at = front.polls + steps;
        front.onPoll = [&](int poll) {
            if (poll == at) {
                reached = state.shape;
                rings = state.rings;
            }
            if (poll == at + 1) seen = PixelsOf(platform.GraphicsView());
        };
        Run(c.letter, steps + 1);
        GraphicsScreen expected;
        expected.SetMode(c.mode);
        int i = reached.ringIndex;
        if (c.line) {
            expected.Line(reached.x1, reached.y1, reached.x2, reached.y2, c.restartColour);
            expected.Line(rings.firstX[i], rings.firstY[i], rings.secondX[i], rings.secondY[i], 2);
        } else {
            expected.Box(reached.x1, reached.y1, reached.x2, reached.y2, c.restartColour);
            if (c.letter == 'B') {
                expected.FilledBox(rings.firstX[i], rings.firstY[i], rings.secondX[i],
                                   rings.secondY[i], 2);
            } else {
                expected.Box(rings.firstX[i], rings.firstY[i], rings.secondX[i], rings.secondY[i],
                             2);
            }
        }
        EXPECT_EQ(seen, PixelsOf(expected));
    }
}

// E draws nearest(R x 15 + 1): a box whose colour comes out as 16 is drawn in colour 15.
TEST_F(EffectsTest, BoxedBoxesDrawsColourSixteenAsFifteen) {
    Randomizer replica = platform.Random();
    int shape = 0;
    float x = 0, y = 0;
    int colour = 0;
    do {
        ++shape;
        x = replica.Draw() * 640;
        y = replica.Draw() * 480;
        colour = RoundHalfEven(replica.Draw() * 15 + 1);
    } while (colour != 16);
    std::vector<uint8_t> seen = PixelsAtCheck('E', shape);
    // The last box lies on top: its second corner shows its colour.
    EXPECT_EQ(seen[RoundHalfEven(y) * 640 + RoundHalfEven(x)], 15);
    EXPECT_EQ(platform.GraphicsView().PixelAt(RoundHalfEven(x), RoundHalfEven(y)), 0);  // cleared
}

// O with a step of 100 or more: two to four boxes per sweep, one colour number each.
TEST_F(EffectsTest, ColourGridWithALargeStepDrawsFewBoxes) {
    Randomizer probe = platform.Random();
    while (true) {
        Randomizer next = probe;
        if (next.Draw() * 150 + 5 >= 100) break;
        probe.Draw();
        platform.Random().Draw();
    }
    Randomizer replica = platform.Random();
    float s = replica.Draw() * 150 + 5;
    int first = static_cast<int>(std::floor(319 / s)) + 1;   // m = 1, 1 + s, ... <= 320
    int second = static_cast<int>(std::floor(199 / s)) + 1;  // m = 1, 1 + s, ... <= 200
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 4);
    EXPECT_EQ(second, 2);
    std::vector<int> colours;
    for (int k = 0; k < first + second; ++k) colours.push_back(RoundHalfEven(replica.Draw() * 232));

    std::uint32_t stateAtCheck = 0;
    std::vector<uint8_t> seen =
        PixelsAtCheck('O', 1, [&] { stateAtCheck = platform.Random().State(); });
    EXPECT_EQ(stateAtCheck, replica.State());  // exactly first + second colours drawn
    float m = 1;                               // the sweep adds s after each shape
    for (int k = 0; k < first; ++k, m += s) {
        // The middle of its left edge: no later box crosses it.
        EXPECT_EQ(seen[100 * 320 + RoundHalfEven(m)], colours[k]) << "box " << k;
    }
}

// Where the keys are checked: a key typed at the start is read after the first shape by the
// per-shape effects and after a whole pass by the per-pass ones, told by the random numbers
// drawn until then. D-K and M-R clear the screen before returning; A-C and S-U do not.
TEST_F(EffectsTest, KeyChecksPerShapeOrPerPass) {
    struct Case {
        char letter;
        int drawsBeforeCheck;
    } cases[] = {
        {'D', 250 * 3}, {'E', 3},   {'F', 2},   {'G', 3}, {'H', 4}, {'I', 3},
        {'J', 2},       {'K', 440}, {'M', 301}, {'R', 4}, {'A', 0}, {'T', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        Randomizer replica = platform.Random();
        for (int i = 0; i < c.drawsBeforeCheck; ++i) replica.Draw();
        std::uint32_t stateAtCheck = 0;
        std::vector<uint8_t> seen =
            PixelsAtCheck(c.letter, 1, [&] { stateAtCheck = platform.Random().State(); });
        EXPECT_EQ(stateAtCheck, replica.State());
        std::vector<uint8_t> after = PixelsOf(platform.GraphicsView());
        bool clears = std::string("ABCSTU").find(c.letter) == std::string::npos;
        EXPECT_EQ(std::count(after.begin(), after.end(), 0) == static_cast<long>(after.size()),
                  clears);
        EXPECT_EQ(after == seen, !clears);
    }
}

// S and U draw int(R x 231 + 1), T int(R x 232 + 1): colours 1-231 and 1-232.
TEST_F(EffectsTest, RandomColoursOfTheBouncingEffects) {
    for (auto [letter, top] : {std::pair{'S', 231}, std::pair{'T', 232}, std::pair{'U', 231}}) {
        SCOPED_TRACE(letter);
        float lowest = 1000, highest = 0;
        front.onPoll = [&](int) {
            lowest = std::min(lowest, state.colourValue);
            highest = std::max(highest, state.colourValue);
        };
        Run(letter, 3000);
        front.onPoll = nullptr;
        EXPECT_EQ(lowest, 1);
        EXPECT_EQ(highest, top);
    }
}

}  // namespace
}  // namespace corvane::demos_graphics
