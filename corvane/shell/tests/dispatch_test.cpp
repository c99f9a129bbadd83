#include "corvane/shell/dispatch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "corvane/platform/program_end.h"
#include "corvane/shell/corvane_shell.h"
#include "corvane/shell/os_functions.h"
#include "corvane/shell/page_store.h"
#include "corvane/shell/settings_file.h"
#include "corvane/shell/tests/shell_fixture.h"
#include "corvane/shell/tests/temp_directory.h"

namespace corvane::shell {
namespace {

// In order: foreground, background, highlight, top position, time, date, screen blanking and the
// background character. Foreground 14 on background 1 is the attribute 0x1E expected below.
const std::string kDefaults = "14,1,2,0,1,1,0,\"\xB1\"\r\n";

// Runs the whole shell; the status it ends with, or -1 when the steps ran out first.
int RunWholeShell(platform::Platform& platform) {
    try {
        return RunCorvane(platform);
    } catch (const OutOfSteps&) {
        // No expected status is -1, so a script that ends too early fails the comparison instead
        // of ending the test with an exception.
        return -1;
    }
}

bool MenuShownWithColours(const platform::TextScreen& s, std::uint8_t normal) {
    // 218 is the upper left corner in code page 437, here that of the menu bar with top position
    // 0; cell (1, 1) lies outside the bar and shows the normal colours.
    return s.Cell(1, 3).character == 218 && s.Cell(1, 1).attribute == normal;
}

class DispatchTest : public ShellScreenTest {
  protected:
    TempDirectory dir_;
};

TEST_F(DispatchTest, FirstStartWritesTheDefaults) {
    front_.Key("\x1b");
    EXPECT_EQ(RunWholeShell(platform_), 0);
    EXPECT_EQ(ReadBytes("Menu.dat"), kDefaults);
    EXPECT_TRUE(MenuShownWithColours(Screen(), 0x1E));
    EXPECT_TRUE(platform_.FailureTrapSpent());  // reading the missing file took the trap
}

TEST_F(DispatchTest, ExistingFileIsReadAndKept) {
    // All values are in range, so clamping changes none. Top position 3 moves the bar's corner
    // from row 1 to row 4, and colours 7 on 0 give 0x07.
    const std::string file = "7,0,4,3,0,1,1,\"#\"\r\n";
    WriteBytes("Menu.dat", file);
    front_.Key("\x1b");
    EXPECT_EQ(RunWholeShell(platform_), 0);
    EXPECT_EQ(ReadBytes("Menu.dat"), file);
    EXPECT_EQ(Screen().Cell(1, 1).character, '#');
    EXPECT_EQ(Screen().Cell(1, 1).attribute, 0x07);
    EXPECT_EQ(Screen().Cell(4, 3).character, 218);  // bar at rows 4-6
    EXPECT_FALSE(platform_.FailureTrapSpent());
}

TEST_F(DispatchTest, MalformedFileIsReplacedByTheDefaults) {
    for (const std::string& bytes :
         {std::string("garbage"), std::string("14,1,2,0,1,1,0,\"\"\"\r\n"),
          std::string("\0\0\0", 3)}) {
        WriteBytes("Menu.dat", bytes);
        ShellFrontEnd front;
        platform::Platform platform(front);
        front.Key("\x1b");
        EXPECT_EQ(RunWholeShell(platform), 0);
        EXPECT_EQ(ReadBytes("Menu.dat"), kDefaults);
    }
}

TEST_F(DispatchTest, UnwritableFileAtStartUpEndsTheProgram) {
    // A directory of that name yields no settings and cannot be opened for writing, so storing the
    // defaults fails too.
    std::filesystem::create_directory("Menu.dat");
    front_.Key("\x1b");
    EXPECT_EQ(RunWholeShell(platform_), 1);
    EXPECT_EQ(RowText(Screen(), 1, 1, 40), "Run-time failure: Path/File access error");
}

TEST_F(DispatchTest, EmptySlotShowsTheMenuAgainAtOnce) {
    bool menuAgain = false;
    front_.Key("S").Key("5").Check([&] {
        const platform::TextScreen& s = Screen();
        menuAgain = s.Cell(2, 5).attribute == 0x62 && s.Cell(5, 5).character == '1' &&
                    s.Cell(5, 5).attribute == 0x62;
    });
    front_.Key("\x1b");
    EXPECT_EQ(RunWholeShell(platform_), 0);
    EXPECT_TRUE(menuAgain);
    EXPECT_EQ(front_.checksRun, 1);
}

// True when some row of the screen holds `text`.
bool ScreenHas(const platform::TextScreen& s, const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (RowText(s, row).find(text) != std::string::npos) return true;
    return false;
}

void WriteSlotFile(const std::string& bytes) {
    WriteBytes("Slots.dat", bytes);
    chmod("Slots.dat", 0644);
}

// A bound slot shows its label, runs its line through the interpreter (a built-in and a
// host program), and waits on a closing line that names a status other than 0.
TEST_F(DispatchTest, BoundSlotRunsItsCommandLine) {
    WriteSlotFile("52 | Say hello | echo hello there\n53 | Fail | sh -c 'exit 3'\n");
    bool labels = false, ran = false, failed = false, waited = false;
    front_.Key("S").Check([&] {
        labels = RowText(Screen(), 6, 36, 53) == " Say hello        " &&
                 RowText(Screen(), 7, 36, 53) == " Fail             " &&
                 RowText(Screen(), 8, 36, 53) == " Option 4 Case 54 ";
    });
    front_.Key("2").Check([&] {
        ran = RowText(Screen(), 1, 1, 11) == "hello there" &&
              RowText(Screen(), 3, 1, 40) == "Press any key to return to V.L.M.R......" &&
              RowText(Screen(), 3, 41, 80) == std::string(40, ' ') &&
              AttrRun(Screen(), 1, 1, 80, 0x07);
    });
    front_.Key("x").Check([&] { waited = MenuShownWithColours(Screen(), 0x1E); });
    // The host program runs while the interpreter polls for Ctrl-C, so the screen is looked
    // at on every poll: the closing line comes only once the program has ended.
    front_.onPoll = [&](int) {
        failed = failed || (RowText(Screen(), 1, 1, 32) == "Program ended with exit status 3" &&
                            RowText(Screen(), 3, 1, 56) ==
                                "Press any key to return to V.L.M.R...... (exit status 3)");
    };
    front_.Key("S").Key("3");
    front_.Key("x").Key("\x1b");
    EXPECT_EQ(RunWholeShell(platform_), 0);
    EXPECT_TRUE(labels);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(failed);
    EXPECT_EQ(front_.checksRun, 3);
}

// Code 51 keeps its date example unless the file binds it.
TEST_F(DispatchTest, BindingCode51ReplacesTheDateExample) {
    WriteSlotFile("51 | Fifty-one | echo mine\n");
    bool mine = false;
    front_.Key("S").Key("1").Check(
        [&] { mine = RowText(Screen(), 1, 1, 4) == "mine" && !ScreenHas(Screen(), "date"); });
    front_.Key("x").Key("\x1b");
    EXPECT_EQ(RunWholeShell(platform_), 0);
    EXPECT_TRUE(mine);
}

// Skipped lines are listed once, before the first menu; the usable lines still bind.
TEST_F(DispatchTest, SkippedLinesAreShownOnceBeforeTheMenu) {
    WriteSlotFile("52 | Good | echo good\n23 | Mine | echo\n\n53 | No command |\n");
    bool page = false, menu = false;
    front_.Check([&] {
        const platform::TextScreen& s = Screen();
        page = RowText(s, 1, 1, 42) == "These lines of the slot file were skipped:" &&
               RowText(s, 3, 1, 74) ==
                   "Slots.dat line 2 skipped: code 23 is the item Show Dos Version, not a slot" &&
               RowText(s, 4, 1, 60) ==
                   "Slots.dat line 4 skipped: no command line after the second |" &&
               RowText(s, 5).find_first_not_of(' ') == std::string::npos &&
               RowText(s, 6, 1, 26) == "Hit any key for main menu.";
    });
    front_.Key("x").Key("S").Check(
        [&] { menu = MenuShownWithColours(Screen(), 0x1E) && ScreenHas(Screen(), "2.  Good "); });
    front_.Key("\x1b");
    EXPECT_EQ(RunWholeShell(platform_), 0);
    EXPECT_TRUE(page);
    EXPECT_TRUE(menu);
}

// More messages than the page has rows for: the last row sums up the rest.
TEST_F(DispatchTest, ManySkippedLinesEndInACount) {
    std::string bytes;
    for (int i = 1; i <= 25; ++i) bytes += "50 | Bad | echo\n";
    WriteSlotFile(bytes);
    bool page = false;
    front_.Check([&] {
        const platform::TextScreen& s = Screen();
        page = RowText(s, 20, 1, 61) ==
                   "Slots.dat line 18 skipped: there is no menu item with code 50" &&
               RowText(s, 21, 1, 14) == "... and 7 more" &&
               RowText(s, 23, 1, 26) == "Hit any key for main menu.";
    });
    front_.Key("x").Key("\x1b");
    EXPECT_EQ(RunWholeShell(platform_), 0);
    EXPECT_TRUE(page);
}

TEST_F(DispatchTest, ExitScreen) {
    for (const char* keys : {"D1", "Q1"}) {
        ShellFrontEnd front;
        platform::Platform platform(front);
        platform.Text().KeyLegendOff();
        front.Type(keys);
        EXPECT_EQ(RunWholeShell(platform), 0) << keys;
        const platform::TextScreen& s = platform.TextView();
        EXPECT_EQ(RowText(s, 10, 6, 74), std::string(69, '*'));
        EXPECT_EQ(RowText(s, 11, 6, 39), "Thank you for trying the Velmora. ");
        EXPECT_EQ(RowText(s, 12, 6, 5 + static_cast<int>(std::string(kMakerLine).size())),
                  kMakerLine);
        EXPECT_EQ(RowText(s, 13, 6, 74), std::string(69, '*'));
        EXPECT_EQ(RowText(s, 1, 1, 80), std::string(80, ' '));
        EXPECT_TRUE(AttrRun(s, 1, 1, 80, 0x1E));  // cleared in the menu's colours
    }
}

TEST_F(DispatchTest, ChangesReachTheFileOnlyThroughSave) {
    WriteBytes("Menu.dat", kDefaults);
    front_.Type("M2").Type("3\r").Key("\x1b");
    EXPECT_EQ(RunWholeShell(platform_), 0);
    EXPECT_EQ(ReadBytes("Menu.dat"), kDefaults);
    EXPECT_EQ(Screen().Cell(1, 1).attribute, 0x13);  // the change was shown

    ShellFrontEnd front;
    platform::Platform platform(front);
    front.Type("M2").Type("3\r").Type("M5").Key("\x1b");
    EXPECT_EQ(RunWholeShell(platform), 0);
    EXPECT_EQ(ReadBytes("Menu.dat"), "3,1,2,0,1,1,0,\"\xB1\"\r\n");
}

// The first failure after start-up resets the settings and shows the menu again; the
// second ends the program with a message.
TEST_F(DispatchTest, RecoveryRunsOnceThenTheProgramEnds) {
    WriteBytes("Menu.dat", kDefaults);
    bool recovered = false;
    front_.Check([] {
        std::filesystem::remove("Menu.dat");
        std::filesystem::create_directory("Menu.dat");
    });
    front_.Type("M2").Type("3\r").Type("M5").Check(
        [&] { recovered = MenuShownWithColours(Screen(), 0x1E); });
    front_.Type("M5");
    EXPECT_EQ(RunWholeShell(platform_), 1);
    EXPECT_TRUE(recovered);
    EXPECT_EQ(front_.checksRun, 2);
    bool messageShown = false;
    for (int row = 1; row <= 25; ++row)
        if (RowText(Screen(), row, 1, 40) == "Run-time failure: Path/File access error")
            messageShown = true;
    EXPECT_TRUE(messageShown);
}

TEST_F(DispatchTest, TrapTakenAtStartUpLeavesNoRecoveryForLater) {
    // Menu.dat is missing at the start, which already spends the trap, so the single failed save
    // that follows ends the program.
    front_.Check([] {
        std::filesystem::remove("Menu.dat");
        std::filesystem::create_directory("Menu.dat");
    });
    front_.Type("M5");
    EXPECT_EQ(RunWholeShell(platform_), 1);
}

// A save that fails once the trap is spent ends the program with the failure and, on the
// next row, the file that could not be written (full path) and the system's reason.
TEST_F(DispatchTest, AFailedSaveAfterTheRecoveryNamesTheFileAndTheReason) {
    front_.Check([] {
        std::filesystem::remove("Menu.dat");
        std::filesystem::create_directory("Menu.dat");
    });
    front_.Type("M5");
    EXPECT_EQ(RunWholeShell(platform_), 1);
    const std::string detail = "Cannot write " +
                               (std::filesystem::current_path() / "Menu.dat").string() +
                               ": Is a directory";
    int messageRow = 0;
    for (int row = 1; row <= 25; ++row)
        if (RowText(Screen(), row, 1, 40) == "Run-time failure: Path/File access error")
            messageRow = row;
    ASSERT_GT(messageRow, 0);
    ASSERT_LT(messageRow, 24);
    std::string below = RowText(Screen(), messageRow + 1) + RowText(Screen(), messageRow + 2);
    EXPECT_EQ(below.substr(0, detail.size()), detail);  // the menu screen stays behind it
}

TEST_F(DispatchTest, CodesWithoutAFunctionComeBackAtOnce) {
    ShellState state;
    for (int code : {0, 10, 20, 30, 50, 52, 59, 61, 79, 91, 99, 102, 105, 110, 112, 999, -1}) {
        Dispatch(platform_, state, code);  // no key is read, nothing is drawn
    }
    EXPECT_EQ(Screen().Cell(1, 1).character, ' ');
    EXPECT_EQ(front_.checksRun, 0);
}

// The codes that have a function, written out by hand: the Info and settings items, the exit
// codes, the operating-system items and the demonstrations.
TEST(DispatchTable, EveryCodeWithAFunctionHasOneNamedRow) {
    std::set<int> withFunction = {21, 31, 32, 33, 34,  35,  36,  37,  38,  39, 85,
                                  86, 87, 88, 89, 101, 106, 107, 108, 109, 111};
    for (int code = 1; code <= 9; ++code) withFunction.insert(code);
    for (int code = 11; code <= 19; ++code) withFunction.insert(code);
    for (int code = 22; code <= 29; ++code) withFunction.insert(code);
    for (int code = 41; code <= 49; ++code) withFunction.insert(code);
    for (int code = 81; code <= 84; ++code) withFunction.insert(code);
    for (int first : {51, 61, 71, 91})  // the slots, bound or not
        for (int code = first; code <= first + 8; ++code) withFunction.insert(code);
    for (int code = -1; code <= 256; ++code) {
        const DispatchEntry* entry = FindProgram(code);
        EXPECT_EQ(entry != nullptr, withFunction.count(code) == 1) << code;
        if (entry == nullptr) continue;
        EXPECT_GT(std::string(entry->name).size(), 0u) << code;
        EXPECT_NE(entry->run, nullptr) << code;
    }
}

// The operating-system rows cover exactly the codes the operating-system module runs, and
// codes that share a row share its program.
TEST(DispatchTable, RowsAgreeWithTheProgramsTheyStart) {
    const DispatchEntry* os = FindProgram(22);
    ASSERT_NE(os, nullptr);
    for (int code = 0; code <= 256; ++code) {
        const DispatchEntry* entry = FindProgram(code);
        // Code 51's date example runs from the slot row, unless the slot file binds it.
        EXPECT_EQ(entry != nullptr && entry->run == os->run, IsOsFunction(code) && code != 51)
            << code;
    }
    EXPECT_EQ(FindProgram(51)->run, FindProgram(99)->run);
    EXPECT_EQ(FindProgram(1)->run, FindProgram(9)->run);
    EXPECT_EQ(FindProgram(11)->run, FindProgram(19)->run);
    EXPECT_EQ(FindProgram(21)->run, FindProgram(111)->run);
    EXPECT_NE(FindProgram(31)->run, FindProgram(32)->run);
}

}  // namespace
}  // namespace corvane::shell
