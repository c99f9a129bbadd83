/*
 * Lays small text grids out over terminal areas of various sizes with PlaceGridText and checks
 * where each character lands. Grid builds the optional cells that go in and turns the placed
 * characters that come out back into a row string, so a test can compare positions and padding by
 * eye.
 */
#include "corvane/platform/terminal/grid_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::platform {
namespace {

// A text grid with `text` printed from 0-based `column` on row `row`, colours 14 on 1.
struct Grid {
    Grid(int c, int r) : cols(c), rows(r), cells(static_cast<size_t>(c) * r) {}
    void Print(int row, int column, const std::string& text) {
        // The index is not checked, so the text has to end within its row or it runs on into the
        // next one.
        for (size_t i = 0; i < text.size(); ++i)
            cells[row * cols + column + i] = PrintedCell{static_cast<uint8_t>(text[i]), 14, 1};
    }
    // The terminal row `row` of the placed text, '~' where nothing is placed.
    std::string Line(const std::vector<PlacedCharacter>& placed, int row, int width) const {
        std::string line(width, '~');
        for (const PlacedCharacter& p : placed) {
            // A later entry for the same place overwrites an earlier one. Width has to exceed
            // every column placed on this row.
            if (p.row == row) line[p.col] = static_cast<char>(p.cell.character);
        }
        return line;
    }
    int cols, rows;
    // Stored row by row; an empty optional is a cell where nothing was printed.
    std::vector<std::optional<PrintedCell>> cells;
};

TEST(GridText, OneTerminalCellPerTextCellKeepsEveryPlace) {
    Grid grid(8, 3);
    grid.Print(1, 2, "AB");
    grid.Print(1, 5, "C");
    auto placed = PlaceGridText(grid.cells, grid.cols, grid.rows, {0, 0, 8, 3});
    EXPECT_EQ(grid.Line(placed, 1, 8), "~~AB~C~~");
    EXPECT_EQ(grid.Line(placed, 0, 8), "~~~~~~~~");
    EXPECT_EQ(placed[0].cell.foreground, 14);
    EXPECT_EQ(placed[0].cell.background, 1);
}

TEST(GridText, WiderAreasCentreEachRunInItsCellsWithBlanksAround) {
    // 40 grid columns in 66 terminal columns: "ABCD" from column 0 covers columns 0-5.
    Grid grid(40, 25);
    // Each grid column is 66/40 = 1.65 wide, so four characters get 6.6, cut to 6 columns, with
    // one blank on either side.
    grid.Print(0, 0, "ABCD");
    grid.Print(0, 20, "XY");  // covers columns 33-35
    auto placed = PlaceGridText(grid.cells, grid.cols, grid.rows, {0, 0, 66, 25});
    std::string line = grid.Line(placed, 0, 66);
    EXPECT_EQ(line.substr(0, 7), " ABCD ~");
    EXPECT_EQ(line.substr(32, 5), "~XY ~");
}

TEST(GridText, EachGridRowGoesToTheTerminalRowInItsMiddle) {
    Grid grid(80, 25);
    for (int r = 0; r < 25; ++r) grid.Print(r, 0, std::string(1, static_cast<char>('a' + r)));
    auto placed = PlaceGridText(grid.cells, grid.cols, grid.rows, {0, 0, 106, 40});
    // One character gets 106/80 = 1.3 columns, cut to one, so a width of 1 holds the whole row.
    EXPECT_EQ(grid.Line(placed, 0, 1), "a");  // rows 0-1 of 40
    EXPECT_EQ(grid.Line(placed, 1, 1), "~");
    EXPECT_EQ(grid.Line(placed, 2, 1), "b");   // rows 1.6-3.2
    EXPECT_EQ(grid.Line(placed, 39, 1), "y");  // the last row
}

TEST(GridText, WhereTwoGridRowsShareATerminalRowTheLowerOneShows) {
    Grid grid(80, 30);
    grid.Print(0, 0, "upper");
    grid.Print(1, 0, "lower");
    // Three grid rows fall on each terminal row. Both texts may be in the list, so the lower one
    // has to come last to win when drawn in order.
    auto placed = PlaceGridText(grid.cells, grid.cols, grid.rows, {0, 0, 80, 10});
    std::string shown;
    for (const PlacedCharacter& p : placed) {
        if (p.row == 0) shown += static_cast<char>(p.cell.character);
    }
    EXPECT_EQ(shown.substr(shown.size() - 5), "lower");
}

TEST(GridText, NothingWhenTheAreaHasFewerColumnsThanTheGrid) {
    Grid grid(80, 25);
    grid.Print(0, 0, "text");
    EXPECT_TRUE(PlaceGridText(grid.cells, grid.cols, grid.rows, {0, 0, 66, 25}).empty());
}

}  // namespace
}  // namespace corvane::platform
