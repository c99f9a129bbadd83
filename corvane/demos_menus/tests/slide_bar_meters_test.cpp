#include "corvane/demos_menus/slide_bar_meters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "corvane/demos_menus/tests/demo_harness.h"
#include "corvane/platform/key_input.h"

namespace corvane::demos_menus {
namespace {

namespace scan = corvane::platform::scan;

constexpr char kBlock = '\xDB';
constexpr char kShade = '\xB1';

int BarLength(const DemoHarness& h, int row) {
    int n = 0;
    while (31 + n <= 80 && h.Row(row, 31 + n, 31 + n)[0] == kBlock) ++n;
    return n;
}

// Columns of the track rows that hold a knob, found at every poll (after a whole pass).
std::vector<int> KnobColumns(const DemoHarness& h) {
    std::vector<int> columns;
    for (int r = 3; r <= 23; ++r) {
        for (int c = 3; c <= 27; c += 3) {
            if (h.Row(r, c, c)[0] == kBlock) columns.push_back(c);
        }
    }
    return columns;
}

TEST(SlideBarMeters, InitialScreenHasBarsOfTwentyFourAndKnobAInRowTwelve) {
    DemoHarness h;
    h.front.KeyAt(0.5, "\x1b");  // two passes without keys first
    RunSlideBarMeters(h.platform);
    EXPECT_EQ(h.Row(1),
              "      Sliding  Controls              A n a l o g    B a r   M e t e r s         ");
    EXPECT_EQ(h.Row(2), "  A  B  C  D  E  F  G  H  I" + std::string(53, ' '));
    for (int m = 1; m <= 9; ++m) {
        int row = 1 + 2 * m;
        EXPECT_EQ(BarLength(h, row), 24) << "meter " << m;
        EXPECT_EQ(h.Row(row, 30, 30), std::string(1, static_cast<char>('A' + m - 1)));
        EXPECT_EQ(h.Row(row, 55, 78), std::string(24, kShade)) << "the scale behind the bar";
        EXPECT_EQ(h.Attr(row, 31), 0x31);
        EXPECT_EQ(h.Attr(row, 55), 0x34);
    }
    EXPECT_EQ(KnobColumns(h), std::vector<int>{3});
    EXPECT_EQ(h.Row(12, 3, 3)[0], kBlock);
    EXPECT_EQ(h.Attr(12, 3), 0x31);
    EXPECT_EQ(h.Row(12, 1, 2), "  ");
}

// The bar follows the value before it is clamped: one pass shows 4 (Up from row 3) or 48
// (Down from row 23), the next passes 6 or 46.
TEST(SlideBarMeters, BarIsDrawnBeforeTheClamp) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int row;
        std::vector<int> bars;  // the bar after each of the last passes
    };
    std::string up = DemoHarness::Ext(scan::Up);
    std::string down = DemoHarness::Ext(scan::Down);
    std::vector<std::string> upTen(10, up);
    std::vector<std::string> downTwelve(12, down);
    downTwelve.insert(downTwelve.begin(), DemoHarness::Ext(scan::Right));  // slider B
    const Case cases[] = {{"slider A up", upTen, 3, {8, 6, 4, 6, 6}},
                          {"slider B down", downTwelve, 5, {44, 46, 48, 46, 46}}};
    for (const Case& c : cases) {
        DemoHarness h;
        for (const std::string& k : c.keys) h.front.KeyAt(0.0, k);
        h.front.KeyAt(3.5, "\x1b");
        std::vector<int> bars;
        h.front.onPoll = [&](int) { bars.push_back(BarLength(h, c.row)); };
        RunSlideBarMeters(h.platform);
        // The poll of pass k sees pass k-1: the key passes end at poll keys+1.
        std::size_t last = c.keys.size() + 1;
        ASSERT_GE(bars.size(), last + 2);
        std::vector<int> seen(bars.begin() + static_cast<long>(last) - 3,
                              bars.begin() + static_cast<long>(last) + 2);
        EXPECT_EQ(seen, c.bars) << c.name;
    }
}

// Left from A leaves no knob for one pass and then selects I; Right from I likewise gives A.
TEST(SlideBarMeters, SliderSelectionWrapsWithAPassWithoutKnob) {
    DemoHarness h;
    h.front.KeyAt(0.0, DemoHarness::Ext(scan::Left));
    h.front.KeyAt(0.5, DemoHarness::Ext(scan::Right));
    h.front.KeyAt(1.1, "\x1b");
    std::vector<std::vector<int>> knobs;
    h.front.onPoll = [&](int) { knobs.push_back(KnobColumns(h)); };
    RunSlideBarMeters(h.platform);
    // Passes at about 0.2 s each: Left is read in pass 1, Right in pass 3.
    ASSERT_GE(knobs.size(), 5u);
    EXPECT_EQ(knobs[1], std::vector<int>{}) << "pass 1: the selection is 0";
    EXPECT_EQ(knobs[2], std::vector<int>{27}) << "pass 2: slider I";
    EXPECT_EQ(knobs[3], std::vector<int>{}) << "pass 3: the selection is 10";
    EXPECT_EQ(knobs[4], std::vector<int>{3}) << "pass 4: slider A";
}

// F sixteen times from 8000 removes the pause; a seventeenth drives the count to -500, and two
// S presses are then needed before a pause of 500 counts (12.5 ms) returns. A count of 0 or
// below passes no time.
TEST(SlideBarMeters, PauseCountGoesBelowZero) {
    DemoHarness h;
    for (int i = 0; i < 17; ++i) h.front.KeyAt(0.0, "f");
    h.front.KeyAt(0.0, "S");
    h.front.KeyAt(0.0, "s");
    h.front.KeyAt(0.0, "\x1b");
    RunSlideBarMeters(h.platform);
    // The pauses that pass time: sixteen shrinking ones, then (after the passes with 0, -500
    // and 0 counts) the one of 500 counts in the pass that reads ESC.
    std::vector<double> expected;
    for (int count = 8000; count >= 500; count -= 500) expected.push_back(count * 25e-6);
    expected.push_back(500 * 25e-6);
    std::vector<double> passed;
    for (double s : h.front.sleepSeconds) {
        if (s > 0) passed.push_back(s);
    }
    ASSERT_EQ(passed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(passed[i], expected[i], 1e-12) << "pause " << i + 1;
    }
    EXPECT_NEAR(h.front.now, 8500 * 16 * 25e-6 / 2 + 500 * 25e-6 + 20 * 0.001, 1e-9)
        << "16 shrinking pauses, three passes without, one of 500 counts, 20 polls";
}

// Meters J and K take two fresh draws of the random sequence on every pass.
TEST(SlideBarMeters, RandomMetersFollowTheRandomSequence) {
    DemoHarness h;
    h.front.KeyAt(1.1, "\x1b");
    std::vector<std::pair<int, int>> meters;
    h.front.onPoll = [&](int) { meters.emplace_back(BarLength(h, 21), BarLength(h, 23)); };
    RunSlideBarMeters(h.platform);
    std::uint32_t state = 327680;
    auto draw = [&state] {
        state =
            static_cast<std::uint32_t>((std::uint64_t{state} * 16598013 + 12820163) % (1u << 24));
        float value = static_cast<float>(state) / 16777216.0f;  // single precision
        return static_cast<int>(std::floor(value * 48.0f + 1.0f));
    };
    ASSERT_GE(meters.size(), 5u);
    for (std::size_t pass = 1; pass < meters.size(); ++pass) {
        int j = draw();
        int k = draw();
        EXPECT_EQ(meters[pass], std::make_pair(j, k)) << "pass " << pass;
    }
}

}  // namespace
}  // namespace corvane::demos_menus
