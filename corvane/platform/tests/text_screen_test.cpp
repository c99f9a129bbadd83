/*
 * Covers the text screen in text and graphics modes: colours, cursor movement, wrapping, scrolling
 * and change reports. Output goes through the current cursor and colours into a grid of cells, and
 * in a graphics mode also into the pixels of the graphics screen it shares, so those tests check
 * both. The front end counts reported changes. Rows and columns start at 1, pixels at 0.
 */
#include "corvane/platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/program_end.h"
#include "corvane/testing/screen_reading.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::platform {
namespace {

class TextScreenTest : public ::testing::Test {
  protected:
    // The characters of `row` from `column` on, `length` of them.
    std::string Row(int row, int column, int length) {
        // RowText takes a last column, inclusive, hence the minus one.
        return testing::RowText(screen, row, column, column + length - 1);
    }

    testing::ScriptedFrontEnd frontEnd;
    GraphicsScreen graphics;
    // The screen is built on the two members above it, so they must be declared first.
    TextScreen screen{frontEnd, graphics};
};

TEST(TextAttributeTest, ColourRule) {
    struct Case {
        int foreground, background;
        int expected;
    };
    // The low four bits of the foreground give the colour, its bit 16 sets the blink bit 0x80, and
    // the low three bits of the background go into bits 4 to 6. So 17 on 9 is 0x01 + 0x80 + 0x10 =
    // 0x91; 32 has none of the used bits and gives 0, and -1 has all of them.
    const Case cases[] = {
        {17, 9, 0x91},  // blinking blue on blue: background 9 shows as 1
        {7, 0, 0x07},  {14, 1, 0x1E}, {15, 15, 0x7F}, {31, 7, 0xFF},
        {16, 0, 0x80}, {0, 8, 0x00},  {32, 0, 0x00},  {-1, 0, 0x8F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextAttribute(c.foreground, c.background), c.expected)
            << c.foreground << " on " << c.background;
    }
}

TEST_F(TextScreenTest, WritesUseTheCurrentColoursAndForegroundAloneKeepsTheBackground) {
    screen.Color(17, 9);
    screen.Print("A", false);
    screen.Color(4);
    screen.Print("B", false);
    EXPECT_EQ(screen.Cell(1, 1).attribute, 0x91);
    // Background 9 is still in force and again shows as 1, giving 0x14 with foreground 4.
    EXPECT_EQ(screen.Cell(1, 2).attribute, 0x14);
    // The colour is kept as it was passed in; the cut to three bits happens when the attribute is
    // formed.
    EXPECT_EQ(screen.Background(), 9);
}

// PrintAt is Locate then Print: the cursor ends behind the text (or on the next row with a
// line end), and the coloured form leaves its colours current for the writes that follow.
TEST_F(TextScreenTest, PrintAtPlacesTheTextAndKeepsItsColours) {
    screen.PrintAt(3, 78, "wxyz");  // does not fit the rest of row 3
    EXPECT_EQ(Row(4, 1, 4), "wxyz");
    // The text would need columns 78 to 81. It moves as a whole, and nothing of it is left in the
    // last three cells.
    EXPECT_EQ(Row(3, 78, 3), "   ");
    screen.PrintAt(6, 5, "ab", true);
    EXPECT_EQ(Row(6, 5, 2), "ab");
    EXPECT_EQ(screen.CursorRow(), 7);
    EXPECT_EQ(screen.CursorColumn(), 1);
    screen.PrintAt(10, 2, 14, 1, "c");
    screen.Print("d", false);
    EXPECT_EQ(Row(10, 2, 2), "cd");
    // The d was written by a plain Print, so 14 on 1 (0x1E) must have stayed current after
    // PrintAt.
    EXPECT_EQ(screen.Cell(10, 3).attribute, 0x1E);
    EXPECT_EQ(screen.Cell(6, 5).attribute, 0x07);
}

TEST_F(TextScreenTest, ClsFillsWithTheBackgroundAndHomesTheCursor) {
    screen.Locate(10, 10);
    screen.Color(14, 1);
    screen.Cls();
    EXPECT_EQ(screen.CursorRow(), 1);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.Cell(25, 80), (TextCell{' ', 0x1E}));
}

TEST_F(TextScreenTest, TextThatDoesNotFitTheRestOfTheRowStartsOnTheNext) {
    screen.Locate(3, 75);
    // Ten characters from column 75 would reach column 84, so the whole text goes to row 4 rather
    // than being split.
    screen.Print("0123456789", false);
    EXPECT_EQ(Row(4, 1, 10), "0123456789");
    EXPECT_EQ(screen.Cell(3, 75).character, ' ');
    EXPECT_EQ(screen.CursorRow(), 4);
    EXPECT_EQ(screen.CursorColumn(), 11);
}

TEST_F(TextScreenTest, TextThatFitsExactlyStaysOnTheRow) {
    // Columns 71 to 80 hold exactly ten characters, so nothing has to move, and the cursor goes on
    // to the start of the next row.
    screen.Locate(3, 71);
    screen.Print("0123456789", false);
    EXPECT_EQ(Row(3, 71, 10), "0123456789");
    EXPECT_EQ(screen.CursorRow(), 4);
    EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST_F(TextScreenTest, FullRowWithLineEndAdvancesOnlyOneRow) {
    screen.Locate(5, 1);
    screen.Print(std::string(80, 'x'), true);
    // Filling the last column and the line end together count as one advance; counting both would
    // put the cursor on row 7 and leave an empty row.
    EXPECT_EQ(screen.CursorRow(), 6);
    EXPECT_EQ(screen.CursorColumn(), 1);
    screen.Print("y", true);
    EXPECT_EQ(screen.Cell(6, 1).character, 'y');
}

TEST_F(TextScreenTest, TextLongerThanARowContinuesOnTheNextRow) {
    screen.Locate(5, 1);
    // 83 characters fit no single row, so this text is split: 80 on row 5 and 3 on row 6.
    screen.Print(std::string(80, 'a') + "bbb", true);
    EXPECT_EQ(Row(6, 1, 4), "bbb ");
    EXPECT_EQ(screen.CursorRow(), 7);
}

TEST_F(TextScreenTest, LineEndAtTheBottomScrollsAndTheLegendRowStaysOutside) {
    screen.Locate(1, 1);
    screen.Print("top", false);
    screen.Locate(25, 1);
    screen.Print("legend row", false);
    screen.Locate(24, 1);
    screen.Print("last", true);  // legend on: rows 1-24 scroll
    // Scrolling moved this line up from row 24 and pushed "top" off the screen, while row 25 took
    // no part.
    EXPECT_EQ(Row(23, 1, 4), "last");
    EXPECT_EQ(Row(1, 1, 3), "   ");
    EXPECT_EQ(Row(25, 1, 10), "legend row");
    EXPECT_EQ(screen.CursorRow(), 24);

    screen.KeyLegendOff();
    screen.Locate(25, 1);
    screen.Print("end", true);  // now all 25 rows scroll
    EXPECT_EQ(Row(24, 1, 3), "end");
    EXPECT_EQ(screen.CursorRow(), 25);
}

TEST_F(TextScreenTest, BottomRightCellWithoutLineEndScrollsOnlyWhenMoreIsWritten) {
    screen.KeyLegendOff();
    screen.Locate(1, 1);
    screen.Print("first", false);
    screen.Locate(25, 80);
    screen.Print("Z", false);
    // Writing the last cell leaves the scroll pending. Scrolling right away would lose the top row
    // and make it impossible to fill the screen.
    EXPECT_EQ(screen.Cell(25, 80).character, 'Z');
    EXPECT_EQ(Row(1, 1, 5), "first");
    // This character needs a new position, so the pending scroll happens first: Z moves up to row
    // 24 and n starts row 25.
    screen.Print("n", false);
    EXPECT_EQ(screen.Cell(24, 80).character, 'Z');
    EXPECT_EQ(screen.Cell(25, 1).character, 'n');
}

TEST_F(TextScreenTest, NumbersFollowThePlacementRule) {
    screen.Locate(2, 78);
    // A positive number has a blank where the sign would be and one behind it. Just three cells
    // are left from column 78, so the number moves to row 3.
    screen.PrintNumber(123.0f, false);  // " 123 " needs five cells
    EXPECT_EQ(Row(3, 1, 5), " 123 ");
    screen.Locate(4, 1);
    screen.PrintNumber(-0.5f, true);
    // The minus sign takes the place of the leading blank, and no zero is written before the
    // point.
    EXPECT_EQ(Row(4, 1, 4), "-.5 ");
    screen.PrintTwoDigit(7.0f);
    EXPECT_EQ(Row(5, 1, 2), " 7");
}

TEST_F(TextScreenTest, TabMovesWithinTheRowOrToTheNextRow) {
    screen.Locate(3, 5);
    screen.Tab(20);
    EXPECT_EQ(screen.CursorRow(), 3);
    EXPECT_EQ(screen.CursorColumn(), 20);
    // Column 10 lies behind the cursor at 20, so it is reached on the next row.
    screen.Tab(10);
    EXPECT_EQ(screen.CursorRow(), 4);
    EXPECT_EQ(screen.CursorColumn(), 10);
}

TEST_F(TextScreenTest, LocateOutsideTheScreenIsAFailureAndZeroKeepsACoordinate) {
    EXPECT_THROW(screen.Locate(26, 1), RuntimeFailure);
    EXPECT_THROW(screen.Locate(1, 81), RuntimeFailure);
    screen.Locate(7, 9);
    // The zero keeps row 7, and just the column changes.
    screen.Locate(0, 30);
    EXPECT_EQ(screen.CursorRow(), 7);
    EXPECT_EQ(screen.CursorColumn(), 30);
}

TEST_F(TextScreenTest, FortyColumnModeWrapsAtColumnForty) {
    screen.SetMode(40);
    EXPECT_EQ(screen.Columns(), 40);
    EXPECT_THROW(screen.Locate(1, 41), RuntimeFailure);
    screen.Locate(1, 35);
    screen.Print("abcdefgh", false);
    EXPECT_EQ(Row(2, 1, 8), "abcdefgh");
}

TEST_F(TextScreenTest, BorderCursorAndChangesAreReported) {
    long before = frontEnd.changes;
    screen.Border(20);
    // Border colour 20 is 16 + 4, and the part above the low bits is dropped.
    EXPECT_EQ(screen.BorderColour(), 4);
    screen.ShowCursor(true);
    EXPECT_TRUE(screen.CursorVisible());
    EXPECT_GT(frontEnd.changes, before);
    // Writing what a cell already holds is no change.
    screen.Locate(1, 1);
    screen.Print("q", false);
    // The count is taken after q is on the screen, so the second print finds the same character
    // and attribute and reports nothing.
    long afterWrite = frontEnd.changes;
    screen.ShowCursor(false);
    screen.Locate(1, 1);
    screen.Print("q", false);
    EXPECT_EQ(frontEnd.changes, afterWrite + 1);  // only the cursor switch
}

TEST_F(TextScreenTest, GraphicsModeTextUsesTheModeGridAndPaintsPixels) {
    graphics.SetMode(GraphicsMode::k320x200x256);
    screen.FollowGraphicsMode();
    EXPECT_TRUE(screen.InGraphicsMode());
    EXPECT_EQ(screen.Columns(), 40);
    EXPECT_EQ(screen.Rows(), 25);
    screen.Locate(1, 1);
    screen.Print(std::string(1, '\xDB'), false);  // full block in the default colour 15
    // The full block fills its cell with the foreground colour, so a pixel inside the first cell
    // shows what was painted.
    EXPECT_EQ(graphics.PixelAt(3, 3), 15);
    // The cell holds the code as an unsigned value; "\xDB" itself is negative where char is
    // signed.
    EXPECT_EQ(screen.Cell(1, 1).character, 0xDB);

    // FollowGraphicsMode is not called this time. The text calls below notice the new mode
    // themselves, or row 30 would be out of range.
    graphics.SetMode(GraphicsMode::k640x480x16);
    screen.Color(12);
    screen.Locate(30, 80);
    screen.Print(std::string(1, '\xDB'), false);
    EXPECT_EQ(screen.Rows(), 30);
    // Cells are 8 x 16 here, so the one at row 30, column 80 ends exactly at pixel 639, 479.
    EXPECT_EQ(graphics.PixelAt(639, 479), 12);

    // A colour set on the graphics screen is the text colour too.
    graphics.SetDrawingColour(9);
    screen.Locate(1, 1);
    screen.Print(std::string(1, '\xDB'), false);
    EXPECT_EQ(graphics.PixelAt(0, 0), 9);
    EXPECT_EQ(screen.Cell(1, 1).attribute, 9);
}

TEST_F(TextScreenTest, GraphicsModeRewriteReportsOnlyRealChanges) {
    graphics.SetMode(GraphicsMode::k640x350x16);
    screen.Locate(4, 1);
    screen.Print("Menu Choice 1B", false);
    long afterWrite = frontEnd.changes;
    screen.Locate(4, 1);
    screen.Print("Menu Choice 1B", false);
    EXPECT_EQ(frontEnd.changes, afterWrite) << "the same text again";
    // Row 4 covers pixel rows 42 to 55 with 14-pixel cells, so a line at 47 crosses its text. The
    // cells still hold the same characters, which means a rewrite has to look at the pixels as
    // well to see that something changed.
    graphics.Line(0, 3 * 14 + 5, 639, 3 * 14 + 5, 3);  // a line through the cells
    screen.Locate(4, 1);
    screen.Print("Menu Choice 1B", false);
    EXPECT_GT(frontEnd.changes, afterWrite) << "text erased the line under it";
    // The 14 characters are 8 pixels wide and end at pixel 111, so 200 is outside them.
    EXPECT_EQ(graphics.PixelAt(200, 3 * 14 + 5), 3) << "beyond the text the line stays";
    EXPECT_NE(graphics.PixelAt(1, 3 * 14 + 5), 3) << "the cell was repainted";
}

TEST_F(TextScreenTest, GraphicsModeClsClearsPixelsAndScrollingRepaintsCells) {
    graphics.SetMode(GraphicsMode::k640x350x16);
    graphics.FilledBox(0, 0, 639, 349, 5);
    screen.Cls();
    EXPECT_EQ(graphics.PixelAt(100, 100), 0);
    screen.Locate(25, 1);
    screen.Print(std::string(1, '\xDB'), true);  // bottom row: the grid scrolls up
    EXPECT_EQ(screen.Cell(24, 1).character, 0xDB);
    EXPECT_EQ(graphics.PixelAt(0, 23 * 14), 15);  // row 24 of 8 x 14 cells
    // Row 25 starts at pixel row 336 and must be blank again after the scroll.
    EXPECT_EQ(graphics.PixelAt(0, 24 * 14), 0);
}

TEST_F(TextScreenTest, EgaBackgroundComesFromTheColourCall) {
    graphics.SetMode(GraphicsMode::k640x350x16);
    screen.Color(7, 1);
    // In this mode the second colour argument becomes the background of the graphics screen
    // itself.
    EXPECT_EQ(graphics.Background(), 1);
    EXPECT_EQ(screen.Rows(), 25);
    EXPECT_EQ(screen.Columns(), 80);
}

TEST_F(TextScreenTest, TextModeLeavesGraphics) {
    graphics.SetMode(GraphicsMode::k640x480x16);
    // Setting a text mode on the text screen is enough to end graphics, and it brings back colour
    // 7 and 25 rows.
    screen.SetMode(80);
    EXPECT_FALSE(graphics.Active());
    EXPECT_FALSE(screen.InGraphicsMode());
    EXPECT_EQ(screen.Foreground(), 7);
    EXPECT_EQ(screen.Rows(), 25);
}

}  // namespace
}  // namespace corvane::platform
