/*
 * Tests the oscilloscope demonstration at two levels. Whole runs go through the scripted harness,
 * where scripted keys steer the program from its attract screen to its settings pages while a poll
 * hook keeps the screen and the random state for later checks. The other tests call the drawing
 * and settings functions directly, without a harness, on a screen or settings object of their own.
 * Several expected values come from a second, default-constructed Randomizer replayed beside the
 * code, so they depend on the number and order of draws as well as on the results.
 */
#include "corvane/demos_menus/oscilloscope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/demos_menus/tests/demo_harness.h"
#include "corvane/platform/numeric.h"

namespace corvane::demos_menus {
namespace {

using corvane::platform::FloorInt;
using corvane::platform::GraphicsMode;
using corvane::platform::ProgramEnd;
namespace scan = corvane::platform::scan;

// Rows 1-25 of the text grid, one string each (80 columns in the 640x350 mode).
using Screenful = std::vector<std::string>;

// Records one snapshot per poll in two parallel vectors, so index k in both belongs to poll k + 1.
// A poll sees what was drawn before it: the effect of a key read at one poll shows in the next
// snapshot at the earliest.
class OscilloscopeTest : public ::testing::Test {
  protected:
    OscilloscopeTest() {
        h.front.onPoll = [this](int) {
            Screenful s;
            for (int r = 1; r <= 25; ++r) s.push_back(h.Row(r));
            screens.push_back(s);
            randomStates.push_back(h.platform.Random().State());
        };
    }
    DemoHarness h;
    std::vector<Screenful> screens;      // at every poll
    std::vector<uint32_t> randomStates;  // at every poll
};

// ESC on the attract screen leaves by a ProgramEnd exception instead of a return. The status
// starts at -1, so a plain return would fail the check for 0.
TEST_F(OscilloscopeTest, FirstAttractCycleShowsZeroCyclesAndEscapeEndsTheProgram) {
    h.front.KeyAt(2.0, "\x1b");  // during the second cycle: read at the third poll
    int status = -1;
    try {
        RunOscilloscope(h.platform);
    } catch (const ProgramEnd& end) {
        status = end.status;
    }
    EXPECT_EQ(status, 0);
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[0][20].substr(53, 20), "  Cycles Mem.A  : 0 ");
    EXPECT_EQ(screens[0][21].substr(53), "   PRESS ANY KEY TO START  ");
    // Later cycles show the count of the green trace, the fourth draw of the cycle before.
    Randomizer random;
    // Skips three draws to reach the fourth. The scaling gives whole numbers from 1 up: a draw of
    // 0.37 becomes floor(4.7) = 4.
    for (int i = 0; i < 3; ++i) random.Draw();
    int green = FloorInt(random.Draw() * 10 + 1);
    EXPECT_EQ(screens[1][20].substr(53, 20), "  Cycles Mem.A  : " + std::to_string(green) + " ");
    EXPECT_EQ(h.platform.GraphicsView().Mode(), GraphicsMode::k640x350x16) << "not given back";
}

// Unlike ESC on the attract screen, ESC in the settings makes the run return normally, with the
// text mode restored. The version line tells the screens apart: 1.1 on the attract screen, 1.0 on
// the settings screen.
TEST_F(OscilloscopeTest, KeyLeavesTheAttractScreenAfterTheFirstBlueSegment) {
    h.front.KeyAt(0.5, "x");  // during the first cycle: read by the second cycle's poll
    h.front.KeyAt(30.0, "\x1b");
    RunOscilloscope(h.platform);
    ASSERT_GE(screens.size(), 3u);
    EXPECT_EQ(screens[1][3].substr(53), "     Version:     1.1      ");
    EXPECT_EQ(screens[2][3].substr(53), "     Version:     1.0      ");
    // Four cycle counts drawn in the first cycle, one for the blue trace of the second, none
    // for the yellow, red and green traces it no longer draws.
    Randomizer random;
    for (int i = 0; i < 5; ++i) random.Draw();
    EXPECT_EQ(randomStates[2], random.State());
    EXPECT_EQ(h.Screen().Columns(), 80);
    EXPECT_EQ(h.platform.GraphicsView().Mode(), GraphicsMode::kNone);
}

TEST_F(OscilloscopeTest, TabShowsPagesTwoThreeOneAndPageThreeKeepsRows11To22OfPageTwo) {
    // Fixes the two memory figures that page 2 prints, so the expected rows do not depend on the
    // machine.
    h.platform.FixMemoryFigures({589824, 45056});
    // All five keys wait from the start and each poll takes one, which gives exactly five
    // snapshots.
    h.Keys({"x", "\t", "\t", "\t", "\x1b"});
    RunOscilloscope(h.platform);
    // At each poll: the attract screen, then settings passes 1-4, each showing the page
    // that the pass before drew.
    ASSERT_EQ(screens.size(), 5u);
    const Screenful& page2 = screens[2];
    const Screenful& page3 = screens[3];
    const Screenful& page1 = screens[4];
    EXPECT_EQ(page2[5].substr(55, 24), "Trace 1 Cycles:00000    ");
    EXPECT_EQ(page2[20].substr(55, 24), "Stack   Ram  : 45056    ");
    EXPECT_EQ(page2[21].substr(55, 22), "Primary Ram  : 589824 ");
    // The T stands in column 78, where the attract screen's "PRESS ANY KEY TO START" has its last
    // letter; page 2 writes its text without blanking the row's end.
    EXPECT_EQ(page2[21].substr(53), "  Primary Ram  : 589824 T  ") << "the rest of the row stays";
    EXPECT_EQ(page3[5].substr(55, 24), "SAVE CHANGES  :Hit Enter");
    EXPECT_EQ(page3[9].substr(55, 24), "Support BBS   :Hit Enter");
    for (int row = 11; row <= 22; ++row) EXPECT_EQ(page3[row - 1], page2[row - 1]) << row;
    EXPECT_EQ(page1[5].substr(55, 24), "Source   Mode :Internal ");
    EXPECT_EQ(page1[21].substr(55, 23), "Trace   Res.  :Normal  ");
}

TEST(ScopeTraceTest, SegmentsPerSweepAndTheStopAfterTheFirst) {
    GraphicsScreen graphics;
    graphics.SetMode(GraphicsMode::k640x350x16);
    auto never = [] { return false; };
    int normal = DrawScopeTrace(graphics, 3, 0.01f, 11, never);
    int high = DrawScopeTrace(graphics, 3, 0.001f, 11, never);
    EXPECT_EQ(normal, 629);  // t = 0, 0.01, ..., 6.28
    EXPECT_NEAR(high, 6284, 1);
    EXPECT_GE(high, 10 * normal - 10);
    EXPECT_EQ(DrawScopeTrace(graphics, 3, 0.5f, 11, never), 13);  // t = 0 ... 6
    EXPECT_EQ(DrawScopeTrace(graphics, 3, 0.1f, 11, never), 63);
    int asked = 0;
    // The callback is asked after a segment is drawn, so a stop on the first question still counts
    // one segment.
    EXPECT_EQ(DrawScopeTrace(graphics, 3, 0.01f, 1, [&] { return ++asked == 1; }), 1);
    EXPECT_EQ(asked, 1);
}

TEST(ScopeTraceTest, TraceAndAxisInTheViewportWithItsBorder) {
    GraphicsScreen graphics;
    graphics.SetMode(GraphicsMode::k640x350x16);
    DrawScopeTrace(graphics, 0, 0.01f, 12, [] { return false; });  // a flat line on the axis
    EXPECT_EQ(graphics.PixelAt(3, 7), 1) << "border, one pixel outside the viewport";
    EXPECT_EQ(graphics.PixelAt(419, 316), 1);
    // The viewport spans x 4 to 418 and y 8 to 315. Its middle is 8 + 153.5, which may round to
    // row 161 or 162, so both rows are counted; a full line covers 415 columns.
    int axisRow = 8 + (315 - 8) / 2;
    int onAxis = 0;
    for (int x = 4; x <= 418; ++x) onAxis += graphics.PixelAt(x, axisRow) == 12;
    for (int x = 4; x <= 418; ++x) onAxis += graphics.PixelAt(x, axisRow + 1) == 12;
    EXPECT_GE(onAxis, 415);
    DrawScopeTrace(graphics, 1, 0.01f, 14, [] { return false; });
    // Starts one past the last row, so a trace that was never drawn leaves 350 and fails the
    // check. Colour 14 keeps this trace distinct from the flat one in 12.
    int top = 350;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if (graphics.PixelAt(x, y) == 14 && y < top) top = y;
    // The window is 2.2 units high over 307 pixels, which puts the peak near row 8 + 13.95, about
    // 22.
    EXPECT_NEAR(top, 8 + 307 * 0.1 / 2.2, 2) << "sin = 1 lies 0.1 below the window's top";
}

TEST(ScopeSettingsTest, InternalModeClockedGives50CyclesCalibrateOneRandom0To9) {
    ScopeSettings s = InitialScopeSettings(7);
    // Both generators start in the same state. `expected` is first drawn from in the Random loop,
    // so the comparison also proves that Clocked and Calibrate consume no draws.
    Randomizer random, expected;
    s.rowNumber = 3;
    HighlightScopeRow(s);
    StepPickCounter(s, 1);
    EXPECT_EQ(ScopePageOneLine(s, 3), "Internal Mode :Clocked  ");
    ApplyTraceSettings(s, random);
    EXPECT_EQ(s.cycleCount, 50);
    StepPickCounter(s, 1);
    EXPECT_EQ(ScopePageOneLine(s, 3), "Internal Mode :Calibrate");
    ApplyTraceSettings(s, random);
    EXPECT_EQ(s.cycleCount, 1);
    StepPickCounter(s, 1);  // wraps to "Random   ": a new count 0-9 on every pass
    EXPECT_EQ(ScopePageOneLine(s, 3), "Internal Mode :Random   ");
    for (int pass = 0; pass < 50; ++pass) {
        ApplyTraceSettings(s, random);
        EXPECT_EQ(s.cycleCount, FloorInt(expected.Draw() * 10));
    }
    s.rowNumber = 4;
    ApplyTraceSettings(s, random);
    int kept = s.cycleCount;
    ApplyTraceSettings(s, random);
    EXPECT_EQ(s.cycleCount, kept) << "the value stays when the highlight leaves the row";
}

// One pick counter serves all rows. Moving the highlight keeps its value, so the 3 left by row 1
// selects the third trace colour on row 9 without a key press there, while the row's text waits
// for a step of its own.
TEST(ScopeSettingsTest, SharedCounterRecoloursTheTraceOnReachingTraceColour) {
    ScopeSettings s = InitialScopeSettings(1);
    Randomizer random;
    StepPickCounter(s, 1);
    StepPickCounter(s, 1);  // row 1 shows "Memory   ", the counter is 3
    EXPECT_EQ(ScopePageOneLine(s, 1), "Source   Mode :Memory   ");
    s.rowNumber = 9;
    HighlightScopeRow(s);
    ApplyTraceSettings(s, random);
    EXPECT_EQ(s.traceColour, 2);
    EXPECT_EQ(ScopePageOneLine(s, 9), "Trace   Color :Brt Blue ") << "text keeps its old value";
    // Row colours are indexed from 0, so row 9 is entry 8; the highlighted row has colour 4 and a
    // plain one 1.
    EXPECT_EQ(s.rowColours[8], 4);
    EXPECT_EQ(s.rowColours[0], 1);
    const int colours[] = {11, 1, 2, 14, 12, 5, 4};
    for (int pick = 1; pick <= 7; ++pick) {
        s.pickCounter = pick;
        ApplyTraceSettings(s, random);
        EXPECT_EQ(s.traceColour, colours[pick - 1]) << pick;
    }
}

// The counter wraps at the length of the current row's value list: stepping down from 1 on row 6
// gives 13, and stepping up from there gives 1 again.
TEST(ScopeSettingsTest, CounterWrapsPerRowAndSettingsActOnlyInTheirRange) {
    ScopeSettings s = InitialScopeSettings(1);
    Randomizer random;
    s.rowNumber = 6;
    StepPickCounter(s, -1);
    EXPECT_EQ(s.pickCounter, 13);
    EXPECT_EQ(ScopePageOneLine(s, 6), "Volts \\ Div   :12800   ");
    StepPickCounter(s, 1);
    EXPECT_EQ(s.pickCounter, 1);
    s.rowNumber = 15;
    StepPickCounter(s, 1);
    EXPECT_EQ(s.pickCounter, 2) << "rows 15 and 16 have no values";
    EXPECT_EQ(ScopePageOneLine(s, 15), "Grid    Color :Blue     ");
    s.rowNumber = 14;
    s.pickCounter = 7;
    ApplyGridColour(s);
    EXPECT_EQ(s.gridColour, 1) << "outside 1-6";
    s.pickCounter = 2;
    ApplyGridColour(s);
    EXPECT_EQ(s.gridColour, 4);
    s.rowNumber = 17;
    s.pickCounter = 4;
    ApplyTraceSettings(s, random);
    // Exact comparison works because the setting is assigned as the same float, not computed.
    EXPECT_EQ(s.traceStep, 0.001f) << "High     ";
    // HighlightScopeRow also wraps the row number, over rows 1 to 17, so callers may step one past
    // either end before calling it.
    s.rowNumber = 0;
    HighlightScopeRow(s);
    EXPECT_EQ(s.rowNumber, 17);
    s.rowNumber = 18;
    HighlightScopeRow(s);
    EXPECT_EQ(s.rowNumber, 1);
}

}  // namespace
}  // namespace corvane::demos_menus
