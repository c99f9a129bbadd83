#include "corvane/demos_menus/slide_control_centre.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/demos_menus/tests/demo_harness.h"
#include "corvane/platform/key_input.h"

namespace corvane::demos_menus {
namespace {

namespace scan = corvane::platform::scan;

const std::string kShade(1, '\xB1');
const std::string kKnob(1, '\xDB');

std::string Zeros(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += " 0 ";
    return s;
}

// P right after entry lists 0 for every column but the knob's first column 40, in the knob's
// colours (1 on 14, which the text screen shows as 1 on 6), from the row below the knob.
TEST(SlideControlCentre, PRightAfterEntryListsOnlyColumnForty) {
    DemoHarness h;
    h.Keys({"p"});
    RunSlideControlCentre(h.platform);
    EXPECT_EQ(h.Row(12, 40, 40), kKnob);
    EXPECT_EQ(h.Row(13, 1, 78), Zeros(26));
    EXPECT_EQ(h.Row(13, 79, 80), kShade + kShade) << "the 27th number went to the next row";
    EXPECT_EQ(h.Row(14, 1, 80), Zeros(13) + " 40 " + Zeros(12) + kShade);
    EXPECT_EQ(h.Row(15, 1, 78), Zeros(26));
    EXPECT_EQ(h.Row(16, 1, 6), Zeros(2));
    EXPECT_EQ(h.Row(16, 7, 7), kShade);
    EXPECT_EQ(h.Attr(14, 40), 0x61);
    EXPECT_EQ(h.Attr(12, 40), 0x61);
    EXPECT_EQ(h.Attr(13, 79), 0x31) << "the field is 1 on 3";
}

TEST(SlideControlCentre, PListsEveryVisitedColumnWithItsNumber) {
    DemoHarness h;
    h.Keys({DemoHarness::Ext(scan::Left), DemoHarness::Ext(scan::Left),
            DemoHarness::Ext(scan::Right), DemoHarness::Ext(scan::Down), "P"});
    RunSlideControlCentre(h.platform);
    // Every pass records the knob's column after the key: 39, 38, 39, 39, 39. Column 40 is
    // not among them, since the first pass already moved the knob. The knob ends in column
    // 39, row 13, so the list starts on row 14.
    EXPECT_EQ(h.Row(13, 39, 39), kKnob);
    EXPECT_EQ(h.Row(14, 1, 78), Zeros(26));
    EXPECT_EQ(h.Row(15, 1, 80), Zeros(11) + " 38  39 " + Zeros(13));
    EXPECT_EQ(h.Row(17, 1, 6), Zeros(2));
}

struct MoveCase {
    const char* name;
    std::vector<std::string> keys;
    int row, column;
    const char* control;
    const char* gain;
};

// Columns wrap at 1 and 80, rows stop at 2 and 22; the status line shows the values after
// every key and the shaded field leaves no trail.
TEST(SlideControlCentre, ColumnsWrapAndRowsStop) {
    auto repeat = [](int scanCode, int n) {
        return std::vector<std::string>(n, DemoHarness::Ext(scanCode));
    };
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const MoveCase cases[] = {
        {"left to 1", repeat(scan::Left, 39), 12, 1, " 1 ", " 12 "},
        {"left from 1", repeat(scan::Left, 40), 12, 80, " 80 ", " 12 "},
        {"right from 80", join(repeat(scan::Left, 40), repeat(scan::Right, 1)), 12, 1, " 1 ",
         " 12 "},
        {"up past 2", repeat(scan::Up, 14), 2, 40, " 40 ", " 2 "},
        {"down past 22", repeat(scan::Down, 13), 22, 40, " 40 ", " 22 "},
    };
    for (const MoveCase& c : cases) {
        DemoHarness h;
        for (const std::string& k : c.keys) h.front.KeyAt(0.0, k);
        h.front.KeyAt(0.0, "\x1b");
        RunSlideControlCentre(h.platform);
        EXPECT_EQ(h.Row(c.row, c.column, c.column), kKnob) << c.name;
        int knobs = 0;
        for (int r = 2; r <= 22; ++r) {
            for (int col = 1; col <= 80; ++col) knobs += h.Row(r, col, col) == kKnob;
        }
        EXPECT_EQ(knobs, 1) << c.name;
        EXPECT_EQ(h.Row(23, 58, 57 + static_cast<int>(std::string(c.control).size())), c.control)
            << c.name;
        EXPECT_EQ(h.Row(23, 70, 69 + static_cast<int>(std::string(c.gain).size())), c.gain)
            << c.name;
    }
}

// S, R, C and any other key redraw the field and the status line and change no value; ESC
// leaves the screen as it is.
TEST(SlideControlCentre, StoreRecallAndClearOnlyRedraw) {
    DemoHarness plain;
    plain.Keys({DemoHarness::Ext(scan::Right), "\x1b"});
    RunSlideControlCentre(plain.platform);
    DemoHarness keyed;
    keyed.Keys({DemoHarness::Ext(scan::Right), "s", "R", "c", "x", "\x1b"});
    RunSlideControlCentre(keyed.platform);
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(keyed.Row(r), plain.Row(r)) << "row " << r;
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(keyed.Attr(r, c), plain.Attr(r, c));
    }
    EXPECT_EQ(plain.Row(12, 40, 41), kShade + kKnob);
}

}  // namespace
}  // namespace corvane::demos_menus
