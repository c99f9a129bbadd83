#include "corvane/demos_menus/scrolling_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/demos_menus/tests/demo_harness.h"

namespace corvane::demos_menus {
namespace {

// The shell's screen under the message: dots everywhere, so that what the message leaves
// alone can be told apart from blanks it wrote.
void FillWithDots(DemoHarness& h) {
    TextScreen& screen = h.platform.Text();
    for (int r = 1; r <= 25; ++r) {
        screen.Locate(r, 1);
        screen.Print(std::string(80, '.'), false);
    }
}

TEST(ScrollingMessage, MessageIsTwoHundredThreeCapitalsEndingWithABlank) {
    ASSERT_EQ(kScrollMessage.size(), 203u);
    EXPECT_EQ(kScrollMessage.substr(0, 63),
              "THIS IS THE SCROLLER, THE CODE CAN BE FOUND IN THE SCROLL SUB, ");
    EXPECT_EQ(kScrollMessage.back(), ' ');
    for (char c : kScrollMessage) EXPECT_FALSE(c >= 'a' && c <= 'z') << c;
}

// Row 23 at every step (the poll ends each step): the entry phase grows from column 80 - i,
// the scroll phase shows the message from character i at column 1, and what is not written
// keeps the previous step's character.
TEST(ScrollingMessage, EveryStepOfAFullRun) {
    DemoHarness h;
    h.platform.Text().KeyLegendOff();
    FillWithDots(h);
    std::vector<std::string> rows;
    h.front.onPoll = [&](int) { rows.push_back(h.Row(23)); };
    RunScrollingMessage(h.platform);
    const std::string message(kScrollMessage);
    ASSERT_EQ(rows.size(), 80u + 203u);
    EXPECT_EQ(rows[0], std::string(80, '.')) << "the first step prints nothing";
    EXPECT_EQ(rows[1], std::string(78, '.') + "T.") << "the first character at column 79";
    for (int i = 0; i <= 79; ++i) {
        // Columns 80 - i to 79 hold the first i characters; column 80 keeps the shell's.
        std::string want = std::string(79 - i, '.') + message.substr(0, i) + ".";
        ASSERT_EQ(rows[i], want) << "entry step " << i;
    }
    std::string previous = rows[79];
    for (int i = 1; i <= 203; ++i) {
        std::string shown = message.substr(i - 1, 80);
        std::string want = shown + previous.substr(shown.size());
        ASSERT_EQ(rows[79 + i], want) << "scroll step " << i;
        previous = want;
    }
    EXPECT_EQ(rows.back(), std::string(80, ' ')) << "only the final blank is left";
    ASSERT_EQ(h.front.tones.size(), 283u);
    for (const auto& tone : h.front.tones) {
        EXPECT_EQ(tone.frequency, 25000.0f);
        EXPECT_NEAR(tone.duration, 1.7 / 18.2, 1e-6);
    }
    EXPECT_FALSE(h.Screen().InGraphicsMode());
    EXPECT_EQ(h.Screen().Columns(), 80);
    EXPECT_EQ(h.Row(23), std::string(80, ' ')) << "setting the text mode cleared the screen";
}

// ESC ends the run at the step that reads it, in either phase (a step lasts 1.7 ticks, so
// the entry phase takes 80 x 1.7 / 18.2 = 7.5 s), in the cleared 80-column mode.
TEST(ScrollingMessage, EscInEitherPhase) {
    struct Case {
        double at;
        std::size_t fewest, most;  // steps (tones) before the ESC was read
    };
    for (Case c : {Case{0.0, 1, 1}, Case{2.0, 20, 23}, Case{10.0, 106, 109}}) {
        DemoHarness h;
        FillWithDots(h);
        h.front.KeyAt(c.at, "\x1b");
        RunScrollingMessage(h.platform);
        std::size_t steps = h.front.tones.size();
        EXPECT_GE(steps, c.fewest) << "ESC at " << c.at;
        EXPECT_LE(steps, c.most) << "ESC at " << c.at;
        EXPECT_FALSE(h.Screen().InGraphicsMode());
        EXPECT_EQ(h.Screen().Columns(), 80);
        for (int r = 1; r <= 25; ++r) EXPECT_EQ(h.Row(r), std::string(80, ' '));
    }
}

}  // namespace
}  // namespace corvane::demos_menus
