/*
 * Draws a framed grid of buttons on the text screen and lets the keys move a highlight over it.
 * RunButtonGrid loops over drawing, reading a key and applying it, with one ButtonGrid as the
 * shared state. ApplyButtonKey may leave the selection one step out of range, so DrawButtonGrid
 * has to wrap it before using it as an index. Each pass repaints the whole grid, which wipes the
 * previous highlight and any changed label.
 */
#include "corvane/demos_graphics/button_grid.h"

#include <cstdio>

#include "corvane/demos_graphics/key_polling.h"
#include "corvane/demos_graphics/text_line.h"
#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/text_screen.h"

namespace corvane::demos_graphics {

using namespace corvane::platform::cp437;

using corvane::platform::ExtendedKey;
namespace scan = corvane::platform::scan;

namespace {

constexpr int kTopRow = 7, kBottomRow = 13;
constexpr int kLeftColumn = 9, kRightColumn = 11;
constexpr int kFrameInk = 1, kFramePaper = 7;
constexpr int kHighlightInk = 4, kHighlightPaper = 1;
constexpr char kIndicator = kFullBlock;
// Each is one column right of a button's left edge (4, 30, 56), so the highlight covers exactly
// the blocks that ButtonFaces fills; change both together.
constexpr int kIndicatorColumns[3] = {5, 31, 57};

struct Corners {
    int left, middle, right;
};
constexpr Corners kTop{kDoubleTopLeft, kDoubleTeeDown, kDoubleTopRight};
constexpr Corners kBottom{kDoubleBottomLeft, kDoubleTeeUp, kDoubleBottomRight};

// The outer frame's top or bottom line (rows 1 and 23).
std::string OuterEdge(Corners c) {
    return TextLine(78)
        .Put(2, c.left)
        .Fill(3, 26, kDoubleHorizontal)
        .Put(27, c.middle)
        .Fill(28, 52, kDoubleHorizontal)
        .Put(53, c.middle)
        .Fill(54, 77, kDoubleHorizontal)
        .Put(78, c.right)
        .Str();
}

TextLine WithUprights() {
    TextLine line(78);
    for (int column : {2, 27, 53, 78}) line.Put(column, kDoubleVertical);
    return line;
}

// The tops or bottoms of one row of three buttons.
std::string ButtonEdges(Corners c) {
    TextLine line = WithUprights();
    // ButtonFaces repeats these edges, and the two must agree for the sides to meet the corners.
    // The third button is one column narrower than the others.
    const int starts[3] = {4, 30, 56}, ends[3] = {25, 51, 76};
    for (int i = 0; i < 3; ++i) {
        line.Put(starts[i], c.left).Fill(starts[i] + 1, starts[i] + 4, kDoubleHorizontal);
        line.Put(starts[i] + 5, c.middle).Fill(starts[i] + 6, ends[i] - 1, kDoubleHorizontal);
        line.Put(ends[i], c.right);
    }
    return line.Str();
}

std::string Label(int number, int trailingBlanks) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return "  OPTION  " + std::string(digits) + std::string(trailingBlanks, ' ');
}

// The faces of the buttons of grid row `gridRow` (0-6): indicators and labels.
std::string ButtonFaces(int gridRow) {
    TextLine line = WithUprights();
    const int starts[3] = {4, 30, 56}, ends[3] = {25, 51, 76};
    for (int i = 0; i < 3; ++i) {
        line.Put(starts[i], kDoubleVertical)
            .Put(starts[i] + 5, kDoubleVertical)
            .Put(ends[i], kDoubleVertical);
        line.Fill(starts[i] + 1, starts[i] + 4, kIndicator);
        // Numbers run down the columns: i = 2 in gridRow 3 gives 7 * 2 + 3 = 17. The narrower
        // third button takes one trailing blank instead of two, so the label ends just before its
        // right edge.
        line.Text(starts[i] + 6, Label(7 * i + gridRow, i < 2 ? 2 : 1));
    }
    return line.Str();
}

// Jumps to the opposite end instead of taking a remainder, so row 14 becomes 7 and row 6 becomes
// 13.
void Wrap(int& value, int low, int high) {
    if (value < low) value = high;
    if (value > high) value = low;
}

}  // namespace

int SelectedButton(const ButtonGrid& grid) {
    return 7 * (grid.buttonColumn - kLeftColumn) + (grid.buttonRow - kTopRow);
}

void ApplyButtonKey(ButtonGrid& grid, const std::string& keyText) {
    grid.keyText = keyText;
    if (keyText == ExtendedKey(scan::Down)) ++grid.buttonRow;
    if (keyText == ExtendedKey(scan::Up)) --grid.buttonRow;
    if (keyText == ExtendedKey(scan::Left)) --grid.buttonColumn;
    if (keyText == ExtendedKey(scan::Right)) ++grid.buttonColumn;
}

void DrawButtonGrid(TextScreen& screen, ButtonGrid& grid) {
    screen.Color(kFrameInk, kFramePaper);
    screen.PrintAt(1, 1, OuterEdge(kTop), true);
    for (int gridRow = 0; gridRow < 7; ++gridRow) {
        screen.Print(ButtonEdges(kTop), true);
        screen.Print(ButtonFaces(gridRow), true);
        screen.Print(ButtonEdges(kBottom), true);
    }
    screen.Print(OuterEdge(kBottom), true);
    screen.Color(kHighlightInk, kHighlightPaper);
    Wrap(grid.buttonRow, kTopRow, kBottomRow);
    Wrap(grid.buttonColumn, kLeftColumn, kRightColumn);
    // Each button takes three lines below the frame's top line, with its face on the second:
    // buttonRow 10 gives 3 + 3 * 3 = 12.
    screen.PrintAt(3 + 3 * (grid.buttonRow - kTopRow),
                   kIndicatorColumns[grid.buttonColumn - kLeftColumn], Repeat(kIndicator, 4));
    // Needs ENTER as the latest key, so reaching button 000 with an arrow leaves its label alone.
    // The new label is printed in the highlight colours, which are still set here.
    if (SelectedButton(grid) == 0 && grid.keyText == std::string(1, key::Enter)) {
        screen.PrintAt(3, 10, Label(1, 2));
    }
}

void RunButtonGrid(Platform& platform) {
    TextScreen& screen = platform.Text();
    screen.Cls();
    ButtonGrid grid;
    for (;;) {
        DrawButtonGrid(screen, grid);
        std::string keyText = PollForKey(platform.Keys());
        if (IsEscape(keyText)) return;
        ApplyButtonKey(grid, keyText);
    }
}

}  // namespace corvane::demos_graphics
