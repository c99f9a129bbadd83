/*
 * Checks which of the 25 text rows ShownRows picks for a terminal of a given height. The screen is
 * filled through TextScreen first, because the choice one row short depends on what rows 24 and 25
 * hold and on where a visible cursor stands.
 */
#include "corvane/platform/terminal/shown_rows.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::platform {
namespace {

// Both ends are included: Range(2, 25) gives 24 rows.
std::vector<int> Range(int first, int last) {
    std::vector<int> rows(last - first + 1);
    std::iota(rows.begin(), rows.end(), first);
    return rows;
}

class ShownRowsTest : public ::testing::Test {
  protected:
    // Row 24 a background of shading, row 25 a footer.
    void MenuLikeScreen() {
        screen.Locate(24, 1);
        screen.Print(std::string(80, '\xB1'), false);
        screen.Locate(25, 10);
        screen.Print("Select The Dos Function", false);
    }

    // The screen is built from references to the two members above it, so they have to stay
    // declared first.
    testing::ScriptedFrontEnd frontEnd;
    GraphicsScreen graphics;
    TextScreen screen{frontEnd, graphics};
};

TEST_F(ShownRowsTest, EveryRowWhereTheTerminalHasRoom) {
    MenuLikeScreen();
    EXPECT_EQ(ShownRows(screen, 25), Range(1, 25));
    EXPECT_EQ(ShownRows(screen, 60), Range(1, 25));
}

// With 23 rows the terminal is two short, and the result is empty rather than a cut picture.
TEST_F(ShownRowsTest, TooFewRowsShowNothing) {
    EXPECT_TRUE(ShownRows(screen, 23).empty());
}

TEST_F(ShownRowsTest, OneRowShortTheFooterTakesThePlaceOfABackgroundRow) {
    MenuLikeScreen();
    std::vector<int> expected = Range(1, 23);
    expected.push_back(25);
    EXPECT_EQ(ShownRows(screen, 24), expected);
}

// Text over part of the shading is enough to keep row 24, at the cost of the footer.
TEST_F(ShownRowsTest, OneRowShortRowTwentyFourWithTextStays) {
    MenuLikeScreen();
    screen.Locate(24, 5);
    screen.Print("row 24 text", false);
    EXPECT_EQ(ShownRows(screen, 24), Range(1, 24));
}

TEST_F(ShownRowsTest, OneRowShortABlankLastRowIsLeftOut) {
    screen.Locate(3, 1);
    screen.Print("some text", false);
    EXPECT_EQ(ShownRows(screen, 24), Range(1, 24));
}

// A visible cursor on row 25 outweighs the shading rule: row 1 is given up and row 24 stays. Once
// the cursor is on row 10, that shift has to end.
TEST_F(ShownRowsTest, OneRowShortTheCursorOnTheLastRowMovesThePictureUp) {
    MenuLikeScreen();
    screen.Locate(25, 1);
    screen.ShowCursor(true);
    EXPECT_EQ(ShownRows(screen, 24), Range(2, 25));
    screen.Locate(10, 1);
    EXPECT_NE(ShownRows(screen, 24), Range(2, 25));
}

}  // namespace
}  // namespace corvane::platform
