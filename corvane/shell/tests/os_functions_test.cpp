/*
 * Runs the shell's operating-system items one at a time against a simulated host and reads the
 * resulting text screen. A test queues keys, starts the sequence of a selection code and learns
 * from the outcome whether it returned or was still asking for a key. The screen is then searched
 * for headings, closing lines and colours. Tests that loop over several codes build a new front
 * end and platform for each, so neither leftover keys nor old text can affect the next case.
 */
#include "corvane/shell/os_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane/shell/tests/shell_fixture.h"
#include "corvane/shell/tests/temp_directory.h"

namespace corvane::shell {
namespace {

// Row of the first line that starts with `text`, or 0.
int FindRow(const platform::TextScreen& s, const std::string& text) {
    // Screen rows count from 1, which leaves 0 free to mean not found. The comparison covers as
    // many columns as the text has, so whatever follows it on the row is ignored, and the topmost
    // match wins.
    for (int row = 1; row <= 25; ++row)
        if (RowText(s, row, 1, static_cast<int>(text.size())) == text) return row;
    return 0;
}

bool RowBlank(const platform::TextScreen& s, int row) {
    return RowText(s, row) == std::string(80, ' ');
}

class OsFunctionsTest : public ShellScreenTest {
  protected:
    // Runs the sequence of `code`; false when it was still waiting for a key at the end.
    bool RunToEnd(int code) {
        // With the queued steps used up, further polling throws OutOfSteps, which is how a wait
        // for a key shows itself here. Other exceptions are not caught and make the test fail.
        try {
            RunOsFunction(platform_, code);
            return true;
        } catch (const OutOfSteps&) {
            return false;
        }
    }
    TempDirectory dir_;
};

TEST_F(OsFunctionsTest, DosVersion) {
    // Setting 14 on 1 first gives the later check for attribute 0x07 its meaning: the sequence has
    // to change the colours itself before clearing.
    platform_.Text().Color(14, 1);
    EXPECT_FALSE(RunToEnd(23));  // waits for a key
    const platform::TextScreen& s = Screen();
    EXPECT_EQ(RowText(s, 10, 1, 32), "You Current Operating System Is:");
    int closing = FindRow(s, "Press Any Key To Return To V.L.M.R.....");
    // Stops the test if the line was not found, since 0 fails too, and keeps the two rows above
    // it, closing - 1 and closing - 2, on the screen.
    ASSERT_GT(closing, 11);
    EXPECT_TRUE(RowBlank(s, closing - 1));  // the empty line after the command's output
    EXPECT_EQ(FindRow(s, "Linux Version 6.1.0-test (x86_64)"), closing - 2);  // the host's
    EXPECT_TRUE(AttrRun(s, 1, 1, 80, 0x07));                                  // cleared in 7 on 0
    for (int row = 1; row < 10; ++row) EXPECT_TRUE(RowBlank(s, row)) << row;

    // The same sequence runs again, now with a key queued, and so returns.
    front_.Key("x");
    EXPECT_TRUE(RunToEnd(23));
}

TEST_F(OsFunctionsTest, MemoryHeadingStandsOnRowFour) {
    platform_.FixMemoryFigures({654321, 1000});
    front_.Key("x");
    EXPECT_TRUE(RunToEnd(26));
    const platform::TextScreen& s = Screen();
    EXPECT_EQ(RowText(s, 4, 1, 41), " Your current memory specifications are: ");
    EXPECT_TRUE(AttrRun(s, 4, 1, 40, 0x07));
    EXPECT_GT(FindRow(s, "Press any key to return to V.L.M.R......"), 4);
}

TEST_F(OsFunctionsTest, FreeMemoryIsWrittenOverTheScreen) {
    platform_.FixMemoryFigures({654321, 1000});
    platform_.Text().Color(14, 1);
    platform_.Text().Locate(1, 1);
    platform_.Text().Print("menu", false);
    front_.Key("x");
    EXPECT_TRUE(RunToEnd(101));
    const platform::TextScreen& s = Screen();
    EXPECT_EQ(RowText(s, 1, 1, 4), "menu");  // not cleared
    EXPECT_EQ(RowText(s, 10, 15, 39), " Availible Ram :  654321 ");
    EXPECT_EQ(RowText(s, 11, 11, 41), "With Program and Runtime loaded");
    // 0x1E is background 1 times 16 plus foreground 14, the colours set at the start of the test.
    EXPECT_TRUE(AttrRun(s, 10, 15, 39, 0x1E));
    EXPECT_EQ(MemoryFigureText(0), " 0 ");
    EXPECT_EQ(MemoryFigureText(-5), " 0 ");
    // This is 2 to the power of 33, so the figure has to be carried in more than 32 bits.
    EXPECT_EQ(MemoryFigureText(8589934592LL), " 8589934592 ");
}

TEST_F(OsFunctionsTest, WaitsAndClosingLines) {
    struct Case {
        int code;
        bool waits;
        const char* closing;  // "" for none
    } cases[] = {
        {26, true, "Press any key to return to V.L.M.R......"},
        {27, true, ""},
        {28, true, "Prompt changed to show directory, Press any key...."},
        {29, true, " Press any key for main menu......"},
        {41, true, "Hit any key for main menu."},
        {43, true, "Hit any key for main menu. "},
        {49, true, "Hit any key for main menu."},
        {81, true, "Press any key..."},
    };
    for (const Case& c : cases) {
        ShellFrontEnd front;
        platform::Platform platform(front, host_);
        platform.Text().KeyLegendOff();
        bool ended = true;
        try {
            RunOsFunction(platform, c.code);
        } catch (const OutOfSteps&) {
            ended = false;
        }
        // No key is queued here, so a sequence that waits cannot end.
        EXPECT_EQ(ended, !c.waits) << c.code;
        if (*c.closing != '\0') {
            EXPECT_NE(FindRow(platform.TextView(), c.closing), 0) << c.code;
        }
    }
}

TEST_F(OsFunctionsTest, DirectoryListingsCloseInBlinkingWhite) {
    front_.Key("x");
    EXPECT_TRUE(RunToEnd(81));
    int row = FindRow(Screen(), "Press any key...");
    ASSERT_NE(row, 0);
    // 0x8F is the blink bit 0x80 plus colour 15 on background 0; the 16 columns are the length of
    // the closing line.
    EXPECT_TRUE(AttrRun(Screen(), row, 1, 16, 0x8F));
}

// Drive A: is never ready: the interpreter asks its own question first.
TEST_F(OsFunctionsTest, DriveNotReadyThenTheClosingLine) {
    // The single key answers the interpreter's question. Nothing is left for the closing line's
    // own wait, hence the expected false.
    front_.Key("F");
    EXPECT_FALSE(RunToEnd(83));
    EXPECT_NE(FindRow(Screen(), "Press any key..."), 0);
}

TEST_F(OsFunctionsTest, TimeDateAndTheSlotExampleDoNotWait) {
    for (int code : {24, 25, 51}) {
        ShellFrontEnd front;
        platform::Platform platform(front, host_);
        front.Key("\r");  // keep the current value when the command asks for a new one
        bool ended = true;
        try {
            RunOsFunction(platform, code);
        } catch (const OutOfSteps&) {
            ended = false;
        }
        EXPECT_TRUE(ended) << code;
    }
}

TEST_F(OsFunctionsTest, SlotExampleRunsDateFromRowTen) {
    front_.Key("\r");
    EXPECT_TRUE(RunToEnd(51));
    for (int row = 1; row < 10; ++row) EXPECT_TRUE(RowBlank(Screen(), row)) << row;
    EXPECT_FALSE(RowBlank(Screen(), 10));
}

TEST_F(OsFunctionsTest, ShellToDosRunsAnInteractiveSession) {
    // Each letter is a key press of its own, and Enter submits the finished command. No key
    // follows it, so returning to the menu asks for none.
    front_.Key("e").Key("x").Key("i").Key("t").Key("\r");
    EXPECT_TRUE(RunToEnd(22));
    EXPECT_EQ(RowText(Screen(), 1, 1, 37), "Enter EXIT To Return To V.L.M.R. Demo");
}

TEST_F(OsFunctionsTest, CodesOfThisModule) {
    for (int code : {22, 23, 24, 25, 26, 27, 28, 29, 41, 45, 49, 51, 81, 84, 101})
        EXPECT_TRUE(IsOsFunction(code)) << code;
    for (int code : {21, 30, 31, 40, 50, 52, 80, 85, 100, 102, 111})
        EXPECT_FALSE(IsOsFunction(code)) << code;
}

}  // namespace
}  // namespace corvane::shell
