/*
 * Drives KeyInput with queued or timed keys and checks both the string it returns and what it
 * leaves on the screen. Keys go into the buffer before the reading call, and the scripted clock
 * stands in for real waiting, so a test never depends on a keyboard. Line reading ends at the
 * carriage return that closes each typed text.
 */
#include "corvane/platform/key_input.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/text_screen.h"
#include "corvane/testing/screen_reading.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::platform {
namespace {

class KeyInputTest : public ::testing::Test {
  protected:
    // Every character becomes a key of its own, so control characters such as \b and \r arrive as
    // single key presses.
    void Type(const std::string& text) {
        for (char c : text) keys.Buffer().Push(std::string(1, c));
    }
    std::string Row(int row, int length) { return testing::RowText(screen, row, 1, length); }

    // Each later member takes references to earlier ones, so the order of declaration matters.
    testing::ScriptedFrontEnd frontEnd;
    GraphicsScreen graphics;
    TextScreen screen{frontEnd, graphics};
    KeyInput keys{frontEnd, screen};
};

TEST_F(KeyInputTest, PollGivesNothingACharacterOrAnExtendedKey) {
    EXPECT_EQ(keys.Poll(), "");
    keys.Buffer().PushCharacter('a');
    keys.Buffer().PushExtended(scan::Up);
    EXPECT_EQ(keys.Poll(), "a");
    std::string up = keys.Poll();
    ASSERT_EQ(up.size(), 2u);
    // An extended key is two characters, a zero and then the scan code, which sets it apart from
    // an ordinary one.
    EXPECT_EQ(up[0], '\0');
    EXPECT_EQ(up[1], 72);
    EXPECT_EQ(keys.Poll(), "");
}

TEST_F(KeyInputTest, WaitKeyWaitsWithoutEcho) {
    frontEnd.KeyAt(2.0, "x");
    EXPECT_EQ(keys.WaitKey(), "x");
    EXPECT_GE(frontEnd.now, 2.0);
    EXPECT_EQ(screen.Cell(1, 1).character, ' ');
}

TEST_F(KeyInputTest, RestUntilKeyEndsWithAKeyAndLeavesItUnread) {
    keys.RestUntilKey(0.01);
    EXPECT_DOUBLE_EQ(frontEnd.now, 0.01) << "no key: the whole rest";
    // The key falls inside the second rest, which would otherwise last until 0.02.
    frontEnd.KeyAt(0.015, "k");
    keys.RestUntilKey(0.01);
    EXPECT_DOUBLE_EQ(frontEnd.now, 0.015) << "a key ends the rest";
    keys.RestUntilKey(0.01);
    EXPECT_DOUBLE_EQ(frontEnd.now, 0.015) << "a waiting key: no rest at all";
    EXPECT_EQ(keys.Poll(), "k");
    EXPECT_EQ(keys.Poll(), "");
}

TEST_F(KeyInputTest, LineInputAddsQuestionMarkEchoesAndTrims) {
    Type("  ab c  \r");
    // Only the returned answer is trimmed; the echo on the screen keeps the typed blanks.
    EXPECT_EQ(keys.LineInput("Name"), "ab c");
    EXPECT_EQ(Row(1, 14), "Name?   ab c  ");
    EXPECT_EQ(screen.CursorRow(), 2);
}

TEST_F(KeyInputTest, LineInputWithoutQuestionMarkAndBackspace) {
    Type("abx\bc\r");
    // The second argument leaves out the question mark.
    EXPECT_EQ(keys.LineInput("> ", true), "abc");
    EXPECT_EQ(Row(1, 6), "> abc ");
}

TEST_F(KeyInputTest, BackspaceAfterTheBottomRightCellErasesThatCell) {
    // With the legend off, row 25 scrolls with the rest, which the row numbers below rely on.
    screen.KeyLegendOff();
    screen.Locate(24, 80);
    screen.Print("Q", false);
    screen.Locate(25, 75);
    // Six letters fill columns 75 to 80, so the backspace comes after the last cell was written.
    // It has to blank column 80, not column 79, and leave the Q in the row above alone.
    Type("abcdef\b\r");
    EXPECT_EQ(keys.LineInput("", true), "abcde");
    // Enter on the bottom row scrolls once: the input row is now row 24.
    EXPECT_EQ(screen.Cell(23, 80).character, 'Q');
    EXPECT_EQ(Row(24, 80).substr(74), "abcde ");
    EXPECT_EQ(screen.CursorRow(), 25);
}

TEST_F(KeyInputTest, EscapeClearsTheTypedLine) {
    // The hex escape ends only because r is no hex digit; a letter from a to f there would become
    // part of it.
    Type("wrong\x1bright\r");
    EXPECT_EQ(keys.LineInput("", true), "right");
    EXPECT_EQ(Row(1, 6), "right ");
}

TEST_F(KeyInputTest, AnswerWithACommaIsRefusedAndAskedAgain) {
    // The first line is refused whole, so the prompt appears again on row 3 and the 7 answers it.
    Type("1,2\r7\r");
    EXPECT_EQ(keys.LineInput("N"), "7");
    EXPECT_EQ(Row(1, 6), "N? 1,2");
    EXPECT_EQ(Row(2, 15), "Redo from start");
    EXPECT_EQ(Row(3, 4), "N? 7");
}

TEST_F(KeyInputTest, WholeLineInputKeepsCommasAndBlanks) {
    Type(" a, b \r");
    EXPECT_EQ(keys.WholeLineInput("Line: "), " a, b ");
    EXPECT_EQ(Row(1, 12), "Line:  a, b ");
}

TEST_F(KeyInputTest, ExtendedKeysDoNotEditTheLine) {
    keys.Buffer().Push("a");
    keys.Buffer().PushExtended(scan::Left);
    keys.Buffer().Push("b");
    keys.Buffer().Push("\r");
    // Had Left moved the cursor, the b would not have landed after the a.
    EXPECT_EQ(keys.LineInput("", true), "ab");
}

}  // namespace
}  // namespace corvane::platform
