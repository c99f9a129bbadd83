#include "corvane/demos_menus/selective_choice_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane/demos_menus/tests/demo_harness.h"
#include "corvane/platform/key_input.h"

namespace corvane::demos_menus {
namespace {

namespace scan = corvane::platform::scan;

// The caller's three numbers are the menu's working state: set to 1 on entry, then moved by
// the keys (TAB to screen 2, the highlight to option 3, the counter down and up again).
TEST(SelectiveChoiceMenu, CallersNumbersAreTheWorkingState) {
    DemoHarness h;
    float screenNumber = 7, optionNumber = -3, pickCounter = 40;
    h.Keys({"\t", DemoHarness::Ext(scan::Right), DemoHarness::Ext(scan::Right),
            DemoHarness::Ext(scan::Down), DemoHarness::Ext(scan::Down), "\x1b"});
    float seenScreen = 0, seenOption = 0, seenCounter = 0;
    bool first = true;
    h.front.onPoll = [&](int) {
        if (!first) return;
        first = false;
        seenScreen = screenNumber;
        seenOption = optionNumber;
        seenCounter = pickCounter;
    };
    RunSelectiveChoiceMenu(h.platform, screenNumber, optionNumber, pickCounter);
    EXPECT_EQ(seenScreen, 1);
    EXPECT_EQ(seenOption, 1);
    EXPECT_EQ(seenCounter, 1);
    EXPECT_EQ(screenNumber, 2);
    EXPECT_EQ(optionNumber, 3);
    EXPECT_EQ(pickCounter, 3);
}

// ESC on any screen: back in the 80-column text mode with every cell blank.
TEST(SelectiveChoiceMenu, EscReturnsInTextModeWithAClearedScreen) {
    for (int tabs = 0; tabs < 4; ++tabs) {
        DemoHarness h;
        for (int i = 0; i < tabs; ++i) h.front.KeyAt(0.0, "\t");
        h.front.KeyAt(0.5, "\x1b");
        bool sawGraphics = false;
        h.front.onPoll = [&](int) { sawGraphics = sawGraphics || h.Screen().InGraphicsMode(); };
        float numbers[3] = {0, 0, 0};
        RunSelectiveChoiceMenu(h.platform, numbers[0], numbers[1], numbers[2]);
        EXPECT_TRUE(sawGraphics);
        EXPECT_EQ(numbers[0], tabs + 1.0f);
        EXPECT_FALSE(h.Screen().InGraphicsMode());
        EXPECT_EQ(h.Screen().Columns(), 80);
        EXPECT_EQ(h.Screen().Rows(), 25);
        for (int r = 1; r <= 25; ++r) EXPECT_EQ(h.Row(r), std::string(80, ' ')) << r;
    }
}

}  // namespace
}  // namespace corvane::demos_menus
