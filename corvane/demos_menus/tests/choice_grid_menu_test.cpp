/*
 * Checks the choice menu's text functions directly and its key handling through whole simulated
 * runs. The moves are judged by what the status line shows, not by internal state, and a timed ESC
 * ends each run.
 */
#include "corvane/demos_menus/choice_grid_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "corvane/demos_menus/tests/demo_harness.h"
#include "corvane/platform/key_input.h"

namespace corvane::demos_menus {
namespace {

namespace scan = corvane::platform::scan;

// The choices whose highlighted text has a small c: 4, and 7-9, 12-14, ..., 62-64, 67, 68.
TEST(ChoiceGridMenu, TextsOfEveryChoice) {
    // The set is 4, twelve full runs of three from 7 to 64, and 67 and 68, where the bound of 68
    // cuts the last run short: 1 + 36 + 2 = 39 numbers.
    std::set<int> small = {4};
    for (int first = 7; first <= 67; first += 5) {
        for (int n = first; n <= first + 2 && n <= 68; ++n) small.insert(n);
    }
    EXPECT_EQ(small.count(68), 1u);
    EXPECT_EQ(small.size(), 1u + 12 * 3 + 2);
    for (int n = 1; n <= 68; ++n) {
        std::string digits = std::to_string(n);
        EXPECT_EQ(ChoiceNormalText(n), "Choice " + digits + " ");
        EXPECT_EQ(ChoiceHighlightedText(n), (small.count(n) ? "choice " : "Choice ") + digits + " ")
            << n;
        EXPECT_EQ(ChoiceStatusText(n), (n < 10 ? "Choice  " : "Choice ") + digits);
    }
}

// Highlighted choice after the keys, read on the status line ("Choice # : " and the number).
TEST(ChoiceGridMenu, MovesAndWraps) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* number;
    };
    // Runs start on choice 1, so the leading keys set up the position: three Lefts go to 68, 67,
    // 66. Down moves four choices on, from 1 to 5 to 9.
    const Case cases[] = {
        {"left on 1", {scan::Left}, " 68 "},
        {"right on 68", {scan::Left, scan::Right}, " 1 "},
        {"up on 2", {scan::Right, scan::Up}, " 68 "},
        {"down on 66", {scan::Left, scan::Left, scan::Left, scan::Down}, " 1 "},
        {"down on 5", {scan::Down, scan::Down}, " 9 "},
    };
    for (const Case& c : cases) {
        DemoHarness h;
        for (int k : c.keys) h.front.KeyAt(0.0, DemoHarness::Ext(k));
        std::string status;
        // Overwritten at each poll in graphics mode, so after the run it holds the line as it
        // stood once all moves were done.
        h.front.onPoll = [&](int) {
            if (h.Screen().InGraphicsMode()) status = h.Row(23, 65, 79);
        };
        h.front.KeyAt(3.0, "\x1b");
        RunChoiceGridMenu(h.platform);
        // The field is 15 characters wide: 11 for the label and 4 for " 68 ", or 3 for " 1 " plus
        // one blank of padding.
        EXPECT_EQ(status, std::string("Choice # : ") + c.number +
                              std::string(15 - 11 - std::string(c.number).size(), ' '))
            << c.name;
        EXPECT_FALSE(h.Screen().InGraphicsMode()) << "ESC returns in the text mode";
        EXPECT_EQ(h.Screen().Columns(), 80);
    }
}

}  // namespace
}  // namespace corvane::demos_menus
