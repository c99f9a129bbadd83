/*
 * Drives the menu with a scripted clock and keyboard to pin down when the screen goes blank, what
 * it then shows and what a key does to it. Each test queues waits, keys and checks on a
 * ShellFrontEnd, and nothing in that queue runs until Run starts the menu loop. The queued lambdas
 * read the screen in mid-run and leave their findings in local variables. Expected message
 * positions come from a second Randomizer that must make the same calls, in the same order, as the
 * menu's own.
 */
#include "corvane/shell/screen_blanker.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane/platform/key_input.h"
#include "corvane/platform/program_end.h"
#include "corvane/platform/randomizer.h"
#include "corvane/shell/menu_labels.h"
#include "corvane/shell/run_menu.h"
#include "corvane/shell/tests/shell_fixture.h"

namespace corvane::shell {
namespace {

const std::string kMessage = "...Press Any Key...";

// Where the message goes after a reseed with `boxColumn` from `random`'s state.
void NextPosition(platform::Randomizer& random, int boxColumn, int& row, int& column) {
    random.Reseed(boxColumn);
    // Each try draws the row first and then the column, and a refused pair uses up both draws, so
    // order and limits must match the blanker exactly. Column 60 is the last allowed start: 19
    // characters then end at column 78 of 80.
    do {
        row = static_cast<int>(random.Draw() * 25.0f);
        column = static_cast<int>(random.Draw() * 80.0f);
    } while (row < 1 || row > 25 || column < 1 || column > 60);
}

bool MenuShown(const platform::TextScreen& s) {
    // A blanked screen fails this even when the message covers the cell, since no character of
    // kMessage is 218.
    return s.Cell(1, 3).character == 218;
}

// The screen is black except for the message at (row, column).
void ExpectBlankedWithMessageAt(const platform::TextScreen& s, int row, int column) {
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            // The 19 is the length of kMessage and must change with it, or the index below runs
            // past the text.
            bool inMessage = r == row && c >= column && c < column + 19;
            platform::TextCell cell = s.Cell(r, c);
            if (inMessage) {
                ASSERT_EQ(cell.character, kMessage[c - column]) << r << "," << c;
                ASSERT_EQ(cell.attribute, 0x1E) << r << "," << c;
            } else {
                ASSERT_EQ(cell.character, ' ') << r << "," << c;
                ASSERT_EQ(cell.attribute, 0x00) << r << "," << c;
            }
        }
    }
}

class BlankingTest : public ::testing::Test {
  protected:
    int Run(platform::Platform& platform) {
        try {
            return RunMenu(platform, settings_, labels_, kMenuBarTitle);
        } catch (const OutOfSteps&) {
            // Several scripts end without choosing anything. OutOfSteps then becomes -1, which
            // differs from the 1 and 61 that other tests expect.
            return -1;
        }
    }

    // Blanking is off in a default MenuSettings, so the fixture switches it on for all its tests.
    MenuSettings settings_ = [] {
        MenuSettings s;
        s.screenBlank = 1;
        return s;
    }();
    MenuLabels labels_ = MakeMenuLabels();
};

// The limit is the start of a clock minute, not a span of 180 s. A start at 17:07:50 blanks at
// 17:10:00, so its checks run at 128.5 s and 130 s.
TEST_F(BlankingTest, StartsWhenTheThirdClockMinuteBegins) {
    struct Case {
        platform::CivilTime start;
        double before;  // seconds after which the menu is still shown
    } cases[] = {
        {{2026, 12, 21, 17, 7, 0}, 179},    // minute 7 -> blank at 17:10:00
        {{2026, 12, 21, 17, 7, 50}, 129},   // 17:10:00 is only 130 s away
        {{2026, 12, 21, 16, 58, 30}, 149},  // across the hour: 17:01:00
        {{2026, 12, 21, 16, 59, 59}, 120},  // 17:02:00
        {{2026, 12, 21, 23, 59, 0}, 179},   // across midnight
    };
    for (const Case& c : cases) {
        ShellFrontEnd front(c.start);
        platform::Platform platform(front);
        // Both flags start with the wrong answer, so a check that never runs fails the test.
        bool shownBefore = false, shownAfter = true;
        front.Wait(c.before - 0.5).Check([&] { shownBefore = MenuShown(platform.TextView()); });
        front.Wait(1.5).Check([&] { shownAfter = MenuShown(platform.TextView()); });
        Run(platform);
        EXPECT_TRUE(shownBefore) << c.start.hour << ":" << c.start.minute;
        EXPECT_FALSE(shownAfter) << c.start.hour << ":" << c.start.minute;
    }
}

TEST_F(BlankingTest, OffMeansNeverBlanked) {
    settings_.screenBlank = 0;
    ShellFrontEnd front;
    platform::Platform platform(front);
    bool shown = false;
    front.Wait(600).Check([&] { shown = MenuShown(platform.TextView()); });
    Run(platform);
    EXPECT_TRUE(shown);
}

TEST_F(BlankingTest, BeepsBlackScreenAndWanderingMessage) {
    ShellFrontEnd front;
    platform::Platform platform(front);
    platform::Randomizer expected;
    int row = 0, column = 0, nextRow = 0, nextColumn = 0;
    NextPosition(expected, 4, row, column);  // the first box stands at column 4
    // The second call goes on from the state the first one left, which is how the same column 4
    // can give another position.
    NextPosition(expected, 4, nextRow, nextColumn);
    // Blanking starts at 180 s; its key polls come once per clock second, and each poll
    // takes one step.
    front.Wait(180.5).Check([&] { ExpectBlankedWithMessageAt(platform.TextView(), row, column); });
    front.Check([&] { ExpectBlankedWithMessageAt(platform.TextView(), nextRow, nextColumn); });
    Run(platform);
    // Counting the checks matters because the screen assertions sit inside them and would be
    // silent if they were skipped.
    EXPECT_EQ(front.checksRun, 2);

    ASSERT_GE(front.tones.size(), 2u);
    EXPECT_EQ(front.tones[0].frequency, 600);
    EXPECT_EQ(front.tones[1].frequency, 400);
    EXPECT_NEAR(front.tones[0].duration, 3 / 18.2, 1e-6);
    EXPECT_NEAR(front.tones[1].duration, 3 / 18.2, 1e-6);
    // The second tone may not start before the first has ended; 1e-9 allows for rounding.
    EXPECT_GE(front.tones[1].start, front.tones[0].start + 3 / 18.2 - 1e-9);
}

TEST_F(BlankingTest, KeyEndsBlankingAndIsNotAMenuKey) {
    ShellFrontEnd front;
    platform::Platform platform(front);
    bool repainted = false;
    front.Wait(181).Key("D").Check([&] { repainted = MenuShown(platform.TextView()); });
    front.Key("\r");
    // The result 1 belongs to the Enter that follows. The D only woke the screen.
    EXPECT_EQ(Run(platform), 1);
    EXPECT_TRUE(repainted);
}

TEST_F(BlankingTest, EscOnlyEndsBlanking) {
    ShellFrontEnd front;
    platform::Platform platform(front);
    // The Esc comes one second after blanking starts at 180 s, and the menu must still be running
    // to take the Enter.
    front.Wait(181).Key("\x1b").Key("\r");
    EXPECT_EQ(Run(platform), 1);
}

TEST_F(BlankingTest, RepaintStartsOnMenuOneButKeepsTheLetterPosition) {
    ShellFrontEnd front;
    platform::Platform platform(front);
    bool firstMenu = false;
    front.Key("S").Wait(181).Key(" ").Check([&] {
        const platform::TextScreen& s = platform.TextView();
        firstMenu = s.Cell(2, 5).attribute == 0x62 && s.Cell(5, 4).character == 179;
    });
    front.Key("S").Key("\r");
    EXPECT_EQ(Run(platform), 61);  // the search went on after menu 6
    EXPECT_TRUE(firstMenu);
}

TEST_F(BlankingTest, ReseedUsesTheColumnOfTheLastBox) {
    ShellFrontEnd front;
    platform::Platform platform(front);
    platform::Randomizer expected;
    int row = 0, column = 0;
    // Left from the first menu wraps round to Quit, so the seed becomes 49 instead of 4.
    NextPosition(expected, 49, row, column);  // the Quit menu's box stands at column 49
    front.Key(platform::ExtendedKey(platform::scan::Left)).Wait(180.5).Check([&] {
        ExpectBlankedWithMessageAt(platform.TextView(), row, column);
    });
    Run(platform);
    EXPECT_EQ(front.checksRun, 1);
}

}  // namespace
}  // namespace corvane::shell
