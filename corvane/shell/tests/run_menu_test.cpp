/*
 * Drives the whole menu loop through queued keys and checks both what it paints and what it
 * returns. RunMenu draws the bar, the open pull-down box, the notice box and the description line,
 * then follows arrows, letters and digits until Enter or a digit yields a selection code; Esc
 * leaves by an exception instead. Tests of the picture let the keys run out and then read the
 * screen, while tests of navigation look at the returned code. Further tests vary position and
 * colours, feed in random settings files, and check the date, time and letter-search helpers
 * directly.
 */
#include "corvane/shell/run_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "corvane/platform/key_input.h"
#include "corvane/platform/program_end.h"
#include "corvane/shell/menu_labels.h"
#include "corvane/shell/menu_painting.h"
#include "corvane/shell/page_store.h"
#include "corvane/shell/settings_file.h"
#include "corvane/shell/tests/shell_fixture.h"

namespace corvane::shell {
namespace {

// The character that fills the background in these tests; finding it in a cell means that nothing
// is drawn there or that a box was erased.
const std::string kShade = Cp(177);
const std::string kH = Cp(196);

class RunMenuTest : public ShellScreenTest {
  protected:
    // Runs the menu until it returns; -1 when the steps ran out first.
    int Run() {
        // OutOfSteps is the one exception caught here. The ProgramEnd raised by Esc has to pass
        // through to the test that expects it.
        try {
            return RunMenu(platform_, settings_, labels_, kMenuBarTitle);
        } catch (const OutOfSteps&) {
            return -1;
        }
    }

    // Tests change these before calling Run, which hands them to RunMenu.
    MenuSettings settings_;
    MenuLabels labels_ = MakeMenuLabels();
};

TEST_F(RunMenuTest, DefaultScreenRowByRow) {
    EXPECT_EQ(Run(), -1);
    const platform::TextScreen& s = Screen();
    // The title keeps its place whatever stands beside it. Without date and time there are 29 and
    // 30 line characters around it; the date with its two arrows takes 11 of the first and the
    // time takes 10 of the second, which leaves 18 and 20.
    EXPECT_EQ(RowText(s, 1), kShade + kShade + Cp(218) + Cp(16) + "Dec 21,26" + Cp(17) +
                                 Cp(196, 18) + " Velmora V 4.00 " + Cp(196, 20) + Cp(16) +
                                 " 5:07 Pm" + Cp(17) + Cp(191) + kShade);
    EXPECT_EQ(RowText(s, 2), kShade + " " + Cp(179) + " " +
                                 " Info  Menu  Dos.  Opts  File  Slot  Slot  Slot  Opts  Slot "
                                 " Opts  Quit " +
                                 "  " + Cp(179) + kShade);
    EXPECT_EQ(RowText(s, 3), kShade + " " + Cp(192) + Cp(196, 75) + Cp(217) + kShade);
    // This row is shared: the pull-down's top border, columns 4 to 30, lies over the shadow of the
    // menu bar, seen as spaces on both sides. The border opens below the title at columns 5 to 10
    // so that title and box look joined.
    EXPECT_EQ(RowText(s, 4), kShade + "  " + Cp(218) + Cp(217) + "    " + Cp(192) + Cp(196, 19) +
                                 Cp(191) + std::string(48, ' ') + kShade + kShade);
    EXPECT_EQ(RowText(s, 5), kShade + kShade + " " + Cp(179) + "1.  About The Program    " +
                                 Cp(179) + Cp(177, 50));
    EXPECT_EQ(RowText(s, 13), kShade + kShade + " " + Cp(179) + "9.  Package File List    " +
                                  Cp(179) + Cp(177, 50));
    EXPECT_EQ(RowText(s, 14),
              kShade + kShade + " " + Cp(192) + Cp(196, 25) + Cp(217) + Cp(177, 50));
    // The box spans columns 4 to 30 and its shadow is set one column to the left, which gives 27
    // spaces from column 3 to 29.
    EXPECT_EQ(RowText(s, 15), kShade + kShade + std::string(27, ' ') + Cp(177, 51));
    EXPECT_EQ(RowText(s, 16), Cp(177, 80));
    EXPECT_EQ(RowText(s, 17), Cp(177, 80));
    EXPECT_EQ(RowText(s, 18), Cp(201) + Cp(205, 78) + Cp(187));
    EXPECT_EQ(RowText(s, 19), Cp(186) + kNoticeLines[0] + Cp(186));
    EXPECT_EQ(RowText(s, 20), Cp(186) + kNoticeLines[1] + Cp(186));
    EXPECT_EQ(RowText(s, 21), Cp(200) + Cp(205, 78) + Cp(188));
    EXPECT_EQ(RowText(s, 22), Cp(177, 80));
    EXPECT_EQ(RowText(s, 24), Cp(177, 80));
    EXPECT_EQ(RowText(s, 25),
              std::string(23, ' ') + "Display Information About V.L.M.R." + std::string(23, ' '));
}

TEST_F(RunMenuTest, DefaultScreenColours) {
    EXPECT_EQ(Run(), -1);
    const platform::TextScreen& s = Screen();
    // Normal is 14 on 1. Marked is highlight 2 on 14, which as a three-bit background becomes 6,
    // hence 0x62; the status line is 1 on 14 and so 0x61.
    const std::uint8_t normal = 0x1E, marked = 0x62, shadow = 0x00, status = 0x61, notice = 0x1F;
    EXPECT_TRUE(AttrRun(s, 1, 1, 80, normal));
    EXPECT_EQ(AttrAt(s, 2, 2), shadow);
    EXPECT_TRUE(AttrRun(s, 2, 5, 10, marked));
    EXPECT_TRUE(AttrRun(s, 2, 11, 80, normal));
    EXPECT_EQ(AttrAt(s, 3, 2), shadow);
    EXPECT_TRUE(AttrRun(s, 4, 2, 3, shadow));
    EXPECT_TRUE(AttrRun(s, 4, 4, 30, normal));
    EXPECT_TRUE(AttrRun(s, 4, 31, 78, shadow));
    EXPECT_TRUE(AttrRun(s, 4, 79, 80, normal));
    EXPECT_EQ(AttrAt(s, 5, 3), shadow);
    EXPECT_EQ(AttrAt(s, 5, 4), normal);
    // The mark covers the three characters of the number and the 21 of the label, columns 5 to 28.
    // The blank in column 29 before the border stays normal.
    EXPECT_TRUE(AttrRun(s, 5, 5, 28, marked));
    EXPECT_TRUE(AttrRun(s, 5, 29, 80, normal));
    EXPECT_TRUE(AttrRun(s, 6, 5, 28, normal));
    EXPECT_TRUE(AttrRun(s, 15, 3, 29, shadow));
    EXPECT_TRUE(AttrRun(s, 18, 1, 80, notice));
    EXPECT_TRUE(AttrRun(s, 21, 1, 80, notice));
    EXPECT_TRUE(AttrRun(s, 25, 1, 80, status));
}

// Pressing a letter: the returned code is that of item 1 of the menu it selects.
TEST_F(RunMenuTest, FirstLetterSearch) {
    // The menus' letters in order are I M D O F S S S O S O Q, and a code is ten times the menu's
    // index from 0 plus the item. Three presses of S reach the eighth menu and give 71, the fourth
    // skips to the tenth and gives 91, the fifth wraps back to 51. From the sixth menu O finds the
    // ninth, 81. Keys that match no title leave the first menu open.
    struct Case {
        const char* keys;
        int code;
    } cases[] = {
        {"S", 51},  {"SS", 61},   {"SSS", 71},  {"SSSS", 91}, {"SSSSS", 51},  {"s", 51},  {"O", 31},
        {"OO", 81}, {"OOO", 101}, {"OOOO", 31}, {"SO", 81},   {"SSSSO", 101}, {"Q", 111}, {"QI", 1},
        {"D", 21},  {"X", 1},     {"0", 1},     {" ", 1},     {"FM", 11},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that no earlier case can leave keys or a picture behind.
        ShellFrontEnd front;
        platform::Platform platform(front);
        front.Type(c.keys).Key("\r");
        EXPECT_EQ(RunMenu(platform, settings_, labels_, kMenuBarTitle), c.code) << c.keys;
    }
}

TEST_F(RunMenuTest, ArrowsWrapAndLetterSearchStartsAtTheCurrentMenu) {
    const std::string right = platform::ExtendedKey(platform::scan::Right),
                      left = platform::ExtendedKey(platform::scan::Left);
    const std::string up = platform::ExtendedKey(platform::scan::Up),
                      down = platform::ExtendedKey(platform::scan::Down);
    // The first S after an arrow accepts the current menu if its letter fits, and a second S moves
    // on: six times right opens menu 7, S stays there with 61, and another S gives 71. Arrows wrap
    // at both ends, for menus as well as items, and changing the menu returns to item 1.
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int code;
    } cases[] = {
        {"right", {right}, 11},
        {"left wraps to Quit", {left}, 111},
        {"left then right", {left, right}, 1},
        {"up wraps to the last item", {up}, 9},
        {"down twice", {down, down}, 3},
        {"down wraps", {up, down}, 1},
        {"Quit has one item", {left, down, down}, 111},
        {"S after right x5 stays on menu 6", {right, right, right, right, right, "S"}, 51},
        {"S after right x6 stays on menu 7", {right, right, right, right, right, right, "S"}, 61},
        {"S S after right x6 goes on to menu 8",
         {right, right, right, right, right, right, "S", "S"},
         71},
        {"O after left goes from Quit to Opts 4", {left, "O"}, 31},
        {"other extended keys ignored",
         {platform::ExtendedKey(platform::scan::Home), platform::ExtendedKey(platform::scan::F1)},
         1},
        {"down then a menu change resets the item", {down, right}, 11},
    };
    for (const Case& c : cases) {
        ShellFrontEnd front;
        platform::Platform platform(front);
        // Extended keys are strings that must arrive whole, so they go through Key one by one;
        // Type would split them into single characters.
        for (const std::string& key : c.keys) front.Key(key);
        front.Key("\r");
        EXPECT_EQ(RunMenu(platform, settings_, labels_, kMenuBarTitle), c.code) << c.name;
    }
}

TEST_F(RunMenuTest, DigitsChooseItemsOfTheOpenMenu) {
    // A digit selects at once, so no Enter is queued. Digits without an item are passed over: 0 is
    // ignored before 3, and in Quit, with its one item, 2 and 9 do nothing before 1 returns 111.
    struct Case {
        std::vector<std::string> keys;
        int code;
    } cases[] = {
        {{"5"}, 5},       {{"9"}, 9},
        {{"0", "3"}, 3},  {{"Q", "2", "9", "1"}, 111},
        {{"D", "7"}, 27}, {{"O", "O", "O", "1"}, 101},
    };
    for (const Case& c : cases) {
        ShellFrontEnd front;
        platform::Platform platform(front);
        for (const std::string& key : c.keys) front.Key(key);
        EXPECT_EQ(RunMenu(platform, settings_, labels_, kMenuBarTitle), c.code) << c.keys[0];
    }
}

TEST_F(RunMenuTest, DigitMarksItsItemAndLeavesTheMenuColoursSet) {
    front_.Key("4");
    EXPECT_EQ(Run(), 4);
    const platform::TextScreen& s = Screen();
    // Items start on row 5 here, which puts item 4 on row 8.
    EXPECT_TRUE(AttrRun(s, 8, 5, 28, 0x62));  // item 4 marked
    EXPECT_TRUE(AttrRun(s, 5, 5, 28, 0x1E));  // item 1 back to normal
    EXPECT_EQ(s.Foreground(), 14);
    EXPECT_EQ(s.Background(), 1);
}

TEST_F(RunMenuTest, EnterLeavesTheMenuColoursSetToo) {
    // Colours other than the defaults show that those left set come from the settings.
    settings_.foreGround = 3;
    settings_.backGround = 4;
    front_.Key(platform::ExtendedKey(platform::scan::Down)).Key("\r");
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(Screen().Foreground(), 3);
    EXPECT_EQ(Screen().Background(), 4);
}

TEST_F(RunMenuTest, EscEndsTheProgramWithStatusZero) {
    // Opens another menu first, so Esc is tested away from the starting position. Should Run
    // return normally, the FAIL after it reports that.
    front_.Key("D").Key("\x1b");
    try {
        Run();
        FAIL() << "Esc did not end the program";
    } catch (const platform::ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
}

TEST_F(RunMenuTest, ShiftedBoxesOfTheLastMenus) {
    front_.Key(platform::ExtendedKey(platform::scan::Left));
    EXPECT_EQ(Run(), -1);
    const platform::TextScreen& s = Screen();
    // Quit: box from column 49 to 77 under the title at 71-76.
    EXPECT_EQ(RowText(s, 4, 49, 77), Cp(218) + Cp(196, 21) + Cp(217) + "    " + Cp(192) + Cp(191));
    // The single item's label is 23 wide; with the number and a closing blank that fills the 27
    // columns between the borders at 49 and 77. The blank at column 48 is the shadow.
    EXPECT_EQ(RowText(s, 5, 48, 78),
              " " + Cp(179) + "1.  Exit      to      Dos  " + Cp(179) + kShade);
    // With one item the bottom border follows directly on row 6 and the shadow on row 7, where the
    // nine-item boxes need rows 14 and 15.
    EXPECT_EQ(RowText(s, 6, 48, 78), " " + Cp(192) + Cp(196, 27) + Cp(217) + kShade);
    EXPECT_EQ(RowText(s, 7, 48, 78), std::string(29, ' ') + kShade + kShade);
    // Menu 1's box was erased with the background character.
    EXPECT_EQ(RowText(s, 5, 1, 40), Cp(177, 40));
    EXPECT_EQ(RowText(s, 15, 1, 40), Cp(177, 40));
    EXPECT_TRUE(AttrRun(s, 2, 71, 76, 0x62));
    EXPECT_TRUE(AttrRun(s, 2, 5, 10, 0x1E));

    ShellFrontEnd front;
    platform::Platform platform(front);
    // A second left arrow leads from Quit to menu 11, whose box is also pushed left to end at
    // column 77.
    front.Key(platform::ExtendedKey(platform::scan::Left))
        .Key(platform::ExtendedKey(platform::scan::Left));
    try {
        RunMenu(platform, settings_, labels_, kMenuBarTitle);
    } catch (const OutOfSteps&) {
    }
    const platform::TextScreen& t = platform.TextView();
    EXPECT_EQ(RowText(t, 4, 52, 77),
              Cp(218) + Cp(196, 12) + Cp(217) + "    " + Cp(192) + Cp(196, 6) + Cp(191));
    EXPECT_EQ(RowText(t, 5, 51, 77), " " + Cp(179) + "1.  Test Availible Ram  " + Cp(179));
}

TEST_F(RunMenuTest, NineItemBoxAtTopPositionNineCoversTheNoticeBox) {
    settings_.topPosition = 9;
    // Queued ahead of the arrow key, so it sees the screen while menu 1 is still open. The code
    // after Run sees it once menu 2 has replaced that box.
    front_.Check([&] {
        const platform::TextScreen& s = Screen();
        EXPECT_EQ(RowText(s, 10, 3, 3), Cp(218));                // bar top on row T+1
        EXPECT_EQ(RowText(s, 23, 4, 4), Cp(192));                // bottom border on row T+14
        EXPECT_EQ(RowText(s, 24, 3, 29), std::string(27, ' '));  // shadow on row T+15
        EXPECT_EQ(RowText(s, 19, 4, 4), Cp(179));                // item 6 over the notice box
        // Column 31 is the first one right of the box. The notice text begins at column 2, so the
        // character expected there has index 29.
        EXPECT_EQ(RowText(s, 19, 31, 31), std::string(kNoticeLines[0]).substr(29, 1));
    });
    front_.Key(platform::ExtendedKey(platform::scan::Right));
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(front_.checksRun, 1);
    const platform::TextScreen& s = Screen();
    // Menu 2's box starts at column 8; the erase of menu 1's box left the background
    // character in columns 3-7 of the notice box rows.
    EXPECT_EQ(RowText(s, 19, 3, 7), Cp(177, 4) + " ");
    EXPECT_EQ(RowText(s, 18, 1, 2), Cp(201) + Cp(205));
    EXPECT_EQ(RowText(s, 18, 3, 6), Cp(177, 4));
    EXPECT_EQ(RowText(s, 24, 3, 6), Cp(177, 4));
}

// Fractional top positions: each row T + k is rounded on its own, halves to even.
TEST_F(RunMenuTest, FractionalTopPositionRoundsEachRow) {
    settings_.topPosition = 2.5f;  // rows 4, 4, 6, 6, 8 for k = 1..5
    settings_.dateDisplay = 0;     // the date would cover the first title on row 4
    EXPECT_EQ(Run(), -1);
    const platform::TextScreen& s = Screen();
    EXPECT_EQ(RowText(s, 4, 5, 10), " Info ");  // row T+2 written over row T+1
    // Both bar rows land on row 4, and the side border written second has replaced the corner of
    // the first.
    EXPECT_EQ(RowText(s, 4, 3, 3), Cp(179));
    EXPECT_EQ(RowText(s, 6, 4, 4), Cp(218));  // row T+4 (6.5 -> 6) over row T+3
    EXPECT_EQ(RowText(s, 8, 5, 7), "1. ");    // item 1 on T+5 = 7.5 -> 8
}

TEST_F(RunMenuTest, FractionalColoursRoundHalfToEven) {
    settings_.foreGround = 14.5f;  // 14
    settings_.backGround = 2.5f;   // 2
    settings_.highLite = 3.5f;     // 4
    EXPECT_EQ(Run(), -1);
    // Background 2 and foreground 14 give 0x2E. In the next check, highlight 4 stands on 14, which
    // shows as background 6, hence 0x64.
    EXPECT_EQ(AttrAt(Screen(), 1, 1), 0x2E);
    EXPECT_EQ(AttrAt(Screen(), 2, 5), 0x64);
}

TEST_F(RunMenuTest, DateAndTimeSwitchedOff) {
    settings_.timeDisplay = 0;
    settings_.dateDisplay = 0;
    EXPECT_EQ(Run(), -1);
    // The 75 columns between the corners at 3 and 79 hold 29 + 16 + 30 characters.
    EXPECT_EQ(RowText(Screen(), 1, 3, 79),
              Cp(218) + Cp(196, 29) + " Velmora V 4.00 " + Cp(196, 30) + Cp(191));
}

// Whatever a settings file holds, once read it paints inside the screen: every value the
// reader lets through keeps all rows and columns of every menu on the screen.
TEST(RunMenuAnySettings, PaintingStaysOnTheScreen) {
    // A fixed seed yields the same files on every run, so a failing round can be repeated.
    std::mt19937 random(2026);
    const char* pieces[] = {"0",  "9",   "15",   "31",  "8.5",   "9.4999", "1e30",    "-1e30",
                            "-0", "2.5", "15.5", "255", "1e-30", "4",      "99999999"};
    const MenuLabels labels = MakeMenuLabels();
    int runs = 0;
    for (int round = 0; round < 300; ++round) {
        std::string file;
        // Seven numbers, each followed by a comma, come before the quoted character. The divisor
        // 15 is the number of entries in pieces and has to change with that list: too large reads
        // past its end, too small leaves entries untried.
        for (int i = 0; i < 7; ++i) file += std::string(pieces[random() % 15]) + ",";
        file += "\"";
        file += static_cast<char>(random() % 256);
        file += "\"";
        std::optional<MenuSettings> settings = ParseSettings(file);
        if (!settings) continue;  // a quote or a NUL quote makes the text empty
        ShellFrontEnd front;
        platform::Platform platform(front);
        // Twelve steps to the right open each menu once and come back to the first. Up then wraps
        // to the last item, and the two letters add jumps between menus that lie apart.
        for (int i = 0; i < 12; ++i) front.Key(platform::ExtendedKey(platform::scan::Right));
        front.Key(platform::ExtendedKey(platform::scan::Up)).Key("S").Key("O");
        try {
            RunMenu(platform, *settings, labels, kMenuBarTitle);
        } catch (const OutOfSteps&) {
            // No Enter is queued, so a round counts once it has painted its way through all the
            // keys. An exception of another type escapes and fails the test.
            ++runs;
        }
    }
    // Rejected files are skipped, so without this limit the test would also pass if the reader
    // turned down every file and nothing was painted.
    EXPECT_GT(runs, 250);
}

TEST(MenuBarTexts, DateAndTimeForms) {
    struct Case {
        const char* clock;
        const char* shown;
    } times[] = {
        {"17:07:00", " 5:07 Pm"}, {"12:30:59", "12:30 Am"}, {"00:05:00", " 0:05 Am"},
        {"13:00:00", " 1:00 Pm"}, {"23:59:59", "11:59 Pm"}, {"09:41:00", " 9:41 Am"},
    };
    for (const Case& c : times) EXPECT_EQ(TimeText(c.clock), Cp(16) + c.shown + Cp(17)) << c.clock;
    struct DateCase {
        const char* clock;
        const char* shown;
    } dates[] = {
        {"12-21-2026", "Dec 21,26"}, {"01-02-2000", "Jan 02,00"}, {"07-31-1999", "Jul 31,99"}};
    for (const DateCase& c : dates)
        EXPECT_EQ(DateText(c.clock), Cp(16) + c.shown + Cp(17)) << c.clock;
}

TEST(MenuLetters, LettersOfTheShellTable) {
    EXPECT_EQ(MenuLetters(MakeMenuLabels()), "IMDOFSSSOSOQ");
    // Positions count from 1. The search starts behind the given position and wraps round to it: S
    // from 8 finds 10, S from 10 comes round to 6, and Q from 12 finds itself again. A letter that
    // no menu has gives 0.
    EXPECT_EQ(FindMenuLetter("IMDOFSSSOSOQ", 'S', 0), 6);
    EXPECT_EQ(FindMenuLetter("IMDOFSSSOSOQ", 'S', 8), 10);
    EXPECT_EQ(FindMenuLetter("IMDOFSSSOSOQ", 'S', 10), 6);
    EXPECT_EQ(FindMenuLetter("IMDOFSSSOSOQ", 'Q', 12), 12);
    EXPECT_EQ(FindMenuLetter("IMDOFSSSOSOQ", 'Z', 3), 0);
}

}  // namespace
}  // namespace corvane::shell
