// The slide controls: the screen built here from the layout (title, rule, tracks, knobs),
// the knob limits 5 and 73, the selection wrapping round, keys that only redraw, and a fresh
// start on every entry.
#include "corvane/demos_graphics/slide_controls.h"

#include <gtest/gtest.h>

#include <array>

#include "corvane/demos_graphics/tests/screen_grid.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using corvane::platform::ExtendedKey;
using corvane::platform::Platform;
using Knobs = std::array<int, 10>;

const std::string kLeft = ExtendedKey(75), kRight = ExtendedKey(77);
const std::string kUp = ExtendedKey(72), kDown = ExtendedKey(80);
using testing::kEsc;
constexpr Knobs kStart{38, 38, 38, 38, 38, 38, 38, 38, 38, 38};

// The screen with the knobs at `knobs`; rows 24 and 25 keep the colours in force at entry
// (the menu's yellow on blue).
ScreenGrid ExpectedSlides(const Knobs& knobs) {
    ScreenGrid grid(14, 1);
    grid.Fill(1, 23, 1, 80, ' ', 1, 7);
    grid.Text(1, 1,
              "   S  L  I  D  I  N  G       C  O  N  T  R  O  L  S       S  E  C  T  I  O  N   ", 1,
              7);
    grid.Fill(2, 2, 1, 80, '-', 1, 7);
    for (int n = 1; n <= 10; ++n) {
        int row = 2 * n + 2;
        grid.Fill(row, row, 2, 4, 219, 1, 7);
        grid.Fill(row, row, 5, 75, 177, 1, 7);
        grid.Fill(row, row, 76, 78, 219, 1, 7);
        int knob = knobs[static_cast<std::size_t>(n - 1)];
        grid.Fill(row, row, knob, knob + 3, 219, 4, 7);
    }
    return grid;
}

class SlideControlsTest : public ::testing::Test {
  protected:
    SlideControlsTest() : platform_(front_) {
        front_.EndWhenStepsRunOut();
        platform_.Text().KeyLegendOff();
        platform_.Text().Color(14, 1);
    }
    void CheckScreen(const Knobs& knobs) {
        front_.Check([this, knobs] {
            EXPECT_TRUE(SameScreen(platform_.TextView(), ExpectedSlides(knobs)));
        });
    }
    testing::ScriptedFrontEnd front_{testing::kPollSteps};
    Platform platform_;
};

TEST_F(SlideControlsTest, EntryShowsTenTracksWithTheirKnobsAtColumn38) {
    CheckScreen(kStart);
    front_.Key(kEsc);
    RunSlideControls(platform_);
}

// Key sequences from entry and the knob columns and selection they leave.
TEST(SlideControlsModel, KnobsStayWithinTheirLimitsAndTheSelectionWraps) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int knob;      // control whose knob is checked
        int column;    // its column afterwards
        int selected;  // the selected control afterwards
    };
    std::vector<std::string> lefts(40, kLeft), rights(40, kRight);
    std::vector<std::string> upThenRight = {kUp, kRight};
    std::vector<std::string> downFrom10 = {kUp, kDown, kLeft};
    std::vector<std::string> tenDowns(10, kDown);
    tenDowns.push_back(kRight);
    const Case cases[] = {
        {"Left at 5 stays at 5", lefts, 1, 5, 1},
        {"Right at 73 stays at 73", rights, 1, 73, 1},
        {"Up on control 1 selects 10, Right moves knob 10", upThenRight, 10, 39, 10},
        {"Down on control 10 selects 1, Left moves knob 1", downFrom10, 1, 37, 1},
        {"ten Downs come round to control 1", tenDowns, 1, 39, 1},
        {"a letter changes nothing", {"a", "Z", "\r", ExtendedKey(71)}, 1, 38, 1},
    };
    for (const Case& c : cases) {
        SlideControls controls;
        for (const std::string& key : c.keys) ApplySlideKey(controls, key);
        EXPECT_EQ(controls.knobColumn[static_cast<std::size_t>(c.knob - 1)], c.column) << c.what;
        EXPECT_EQ(controls.selectedControl, c.selected) << c.what;
    }
}

// Up and Down never move a knob, also when the selection wraps.
TEST(SlideControlsModel, ChangingTheSelectionMovesNoKnob) {
    SlideControls controls;
    for (int i = 0; i < 25; ++i) ApplySlideKey(controls, i % 3 == 0 ? kDown : kUp);
    for (int column : controls.knobColumn) EXPECT_EQ(column, 38);
}

// Keys typed faster than they are read: each one is read and handled on its own, with a
// redraw after each; a letter only redraws.
TEST_F(SlideControlsTest, KeysTypedAheadAreTakenOneByOne) {
    front_.Keys({kRight, kRight, kRight, kUp, kLeft, kLeft, "q", kDown, kDown, kLeft});
    Knobs knobs = kStart;
    knobs[0] = 41;
    knobs[9] = 36;
    knobs[1] = 37;
    CheckScreen(knobs);
    front_.Key(kEsc);
    RunSlideControls(platform_);
}

TEST_F(SlideControlsTest, ReentryStartsAfresh) {
    front_.Keys({kUp, kLeft, kLeft, kDown, kRight, kEsc});
    RunSlideControls(platform_);
    platform_.Text().Color(14, 1);  // as the menu leaves them
    CheckScreen(kStart);
    front_.Key(kRight);
    Knobs once = kStart;
    once[0] = 39;  // control 1 is selected again
    CheckScreen(once);
    front_.Keys({kEsc, "m"});
    RunSlideControls(platform_);
    EXPECT_EQ(platform_.Keys().Poll(), "m");  // keys after ESC are left for the menu
}

// The scenario of the real program: its expected snapshots are the screens of this layout.
TEST(SlideControlsScenario, ExpectedFilesAreTheLayout) {
    Knobs moved = kStart;
    moved[0] = 5;
    moved[9] = 73;
    moved[1] = 37;
    for (const char* name : {"entry", "reentry"}) {
        EXPECT_EQ(ScenarioFile("slide_controls", std::string(name) + ".txt"),
                  GridText(ExpectedSlides(kStart)));
        EXPECT_EQ(ScenarioFile("slide_controls", std::string(name) + ".attr"),
                  GridAttr(ExpectedSlides(kStart)));
    }
    EXPECT_EQ(ScenarioFile("slide_controls", "moved.txt"), GridText(ExpectedSlides(moved)));
    EXPECT_EQ(ScenarioFile("slide_controls", "moved.attr"), GridAttr(ExpectedSlides(moved)));
}

}  // namespace
}  // namespace corvane::demos_graphics
