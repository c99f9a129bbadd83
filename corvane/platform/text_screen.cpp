/*
 * Keeps a grid of character and attribute cells with a cursor, and turns printed text into cell
 * writes, wraps and scrolls. Print passes its bytes through PutCharacter to WriteCell, which
 * stores the cell, paints it into the graphics screen when a graphics mode is on, and reports a
 * change to the front end. Calls that print, place the cursor, or set colours or the mode run
 * FollowGraphicsMode first, because grid size and colours depend on the graphics screen's mode.
 * After the bottom-right cell is filled, the scroll waits in pendingScroll_ until more output
 * needs the row.
 */
#include "corvane/platform/text_screen.h"

#include <string>

#include "corvane/platform/front_end.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/number_format.h"
#include "corvane/platform/numeric.h"
#include "corvane/platform/program_end.h"

namespace corvane::platform {

// The background gets three bits and blink gets the top one, so 20 on 9 gives (9 % 8) * 16 + 4 +
// 128 = 148: colour 4, blinking, on 1.
std::uint8_t TextAttribute(int foreground, int background) {
    int f = PositiveModulo(foreground, 32);
    int b = PositiveModulo(background, 16);
    int attribute = (b % 8) * 16 + f % 16 + (f >= 16 ? 128 : 0);
    return static_cast<std::uint8_t>(attribute);
}

// The 2000 cells must match the initial rows_ and columns_, since cells are indexed from those.
// Both references are kept, so the front end and the graphics screen must outlive this object.
TextScreen::TextScreen(FrontEnd& frontEnd, GraphicsScreen& graphics)
    : frontEnd_(frontEnd),
      graphics_(graphics),
      cells_(static_cast<std::size_t>(25 * 80), TextCell{}) {}

void TextScreen::FollowGraphicsMode() {
    int mode = static_cast<int>(graphics_.Mode());
    if (mode == seenGraphicsMode_) return;
    seenGraphicsMode_ = mode;
    // The mode flag and the colours are set before ResetGrid, which takes the attribute of its
    // blank cells from them.
    graphicsMode_ = graphics_.Active();
    foreground_ = graphicsMode_ ? 15 : 7;
    background_ = 0;
    if (graphicsMode_) {
        ResetGrid(graphics_.TextRows(), graphics_.TextColumns());
    } else {
        ResetGrid(25, 80);
    }
}

void TextScreen::RestartGraphicsMode() {
    // Forgetting the mode last seen makes the comparison in FollowGraphicsMode fail, so the grid
    // is reset even when the same mode was entered again.
    seenGraphicsMode_ = -1;
    FollowGraphicsMode();
}

void TextScreen::SetMode(int columns) {
    FollowGraphicsMode();
    if (graphicsMode_) {
        graphics_.SetMode(GraphicsMode::kNone);
        // Recorded here so that the next FollowGraphicsMode sees no change; otherwise it would
        // reset a 40-column grid to 80 columns.
        seenGraphicsMode_ = static_cast<int>(GraphicsMode::kNone);
        graphicsMode_ = false;
        foreground_ = 7;
        background_ = 0;
    }
    ResetGrid(25, columns == 40 ? 40 : 80);
}

void TextScreen::ResetGrid(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<std::size_t>(rows_ * columns_), TextCell{' ', CurrentAttribute()});
    HomeCursor();
    Changed();
}

void TextScreen::HomeCursor() {
    row_ = 1;
    column_ = 1;
    justWrapped_ = false;
    pendingScroll_ = false;
}

void TextScreen::Color(int foreground, int background) {
    FollowGraphicsMode();
    if (graphicsMode_) {
        Color(foreground);
        graphics_.SetBackground(background);
        // Read back so that background_ holds what the graphics screen keeps, not the raw
        // argument.
        background_ = graphics_.Background();
        Changed();
        return;
    }
    foreground_ = PositiveModulo(foreground, 32);
    background_ = PositiveModulo(background, 16);
}

void TextScreen::Color(int foreground) {
    FollowGraphicsMode();
    if (graphicsMode_) {
        foreground_ = graphics_.NormalizeColour(foreground);
        graphics_.SetDrawingColour(foreground_);
        return;
    }
    foreground_ = PositiveModulo(foreground, 32);
}

void TextScreen::Border(int colour) {
    int c = PositiveModulo(colour, 16);
    if (c == border_) return;
    border_ = c;
    Changed();
}

void TextScreen::Cls() {
    FollowGraphicsMode();
    if (graphicsMode_) graphics_.Clear();
    ResetGrid(rows_, columns_);
}

void TextScreen::Locate(int row, int column) {
    FollowGraphicsMode();
    int r = row == 0 ? row_ : row;
    int c = column == 0 ? column_ : column;
    // Checked before either coordinate is stored, so a failed call leaves the cursor where it was.
    if (r < 1 || r > rows_ || c < 1 || c > columns_) throw RuntimeFailure("Illegal function call");
    row_ = r;
    column_ = c;
    justWrapped_ = false;
    // Dropping the waiting scroll lets a program fill the bottom-right cell and then print
    // elsewhere without the picture moving up.
    pendingScroll_ = false;
    if (cursorVisible_) Changed();
}

void TextScreen::ShowCursor(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    Changed();
}

int TextScreen::Foreground() const {
    return graphicsMode_ ? graphics_.DrawingColour() : foreground_;
}

int TextScreen::CursorRow() const {
    return row_;
}
int TextScreen::CursorColumn() const {
    return column_;
}

void TextScreen::Print(std::string_view text, bool newline) {
    FollowGraphicsMode();
    int room = columns_ - column_ + 1;
    // A text that does not fit in the rest of the row starts on the next one: at column 78 of 80
    // the room is 3, so "abc" stays and "abcd" moves down. From column 1 it is written at once and
    // wraps where the row ends.
    if (!text.empty() && column_ != 1 && static_cast<int>(text.size()) > room) NewLine();
    for (char c : text) PutCharacter(static_cast<std::uint8_t>(c));
    if (!newline) return;
    // An empty text takes the other branch even after a full row, so a bare line end there leaves
    // a blank row.
    if (!text.empty() && justWrapped_) {
        // The text ended exactly at the last column: the cursor already moved one row.
        if (pendingScroll_) ScrollUp();
        pendingScroll_ = false;
        justWrapped_ = false;
    } else {
        NewLine();
    }
    if (cursorVisible_) Changed();
}

void TextScreen::PrintAt(int row, int column, std::string_view text, bool newline) {
    Locate(row, column);
    Print(text, newline);
}

void TextScreen::PrintAt(int row, int column, int foreground, int background,
                         std::string_view text) {
    Color(foreground, background);
    PrintAt(row, column, text);
}

void TextScreen::PrintNumber(float value, bool newline) {
    Print(FormatNumber(value), newline);
}

void TextScreen::PrintTwoDigit(float value) {
    Print(FormatTwoDigit(value), false);
}

void TextScreen::Tab(int column) {
    FollowGraphicsMode();
    int target = ClampInt(column, 1, columns_);
    // The waiting scroll is done first, so that the column is set on the fresh bottom row.
    if (pendingScroll_) {
        ScrollUp();
        pendingScroll_ = false;
    }
    // From column 30, a tab to 10 lands in column 10 of the next row. Cells passed over keep their
    // contents.
    if (column_ > target) NewLine();
    column_ = target;
    justWrapped_ = false;
    if (cursorVisible_) Changed();
}

void TextScreen::KeyLegendOff() {
    keyLegend_ = false;
}
void TextScreen::KeyLegendOn() {
    keyLegend_ = true;
}

TextCell TextScreen::Cell(int row, int column) const {
    if (row < 1 || row > rows_ || column < 1 || column > columns_) return TextCell{};
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
}

std::uint8_t TextScreen::CurrentAttribute() const {
    // In a graphics mode the attribute byte of a cell is its foreground colour index, which
    // is the graphics screen's default drawing colour (COLOR sets both).
    if (graphicsMode_) return static_cast<std::uint8_t>(graphics_.DrawingColour());
    return TextAttribute(foreground_, background_);
}

// Every byte becomes a visible cell, control codes included; line ends come only from Print's
// newline flag or a wrap.
void TextScreen::PutCharacter(std::uint8_t c) {
    if (pendingScroll_) {
        ScrollUp();
        pendingScroll_ = false;
    }
    WriteCell(row_, column_, TextCell{c, CurrentAttribute()});
    justWrapped_ = false;
    if (column_ < columns_) {
        ++column_;
        return;
    }
    justWrapped_ = true;
    column_ = 1;
    if (row_ < ScrollBottom()) {
        ++row_;
    } else {
        pendingScroll_ = true;  // scroll only when something more is written
    }
}

void TextScreen::NewLine() {
    // After this scroll the cursor is on the bottom row, so the code below scrolls once more and
    // the line end leaves a blank row.
    if (pendingScroll_) {
        ScrollUp();
        pendingScroll_ = false;
    }
    column_ = 1;
    justWrapped_ = false;
    if (row_ < ScrollBottom()) {
        ++row_;
    } else {
        ScrollUp();
    }
}

int TextScreen::ScrollBottom() const {
    // With the function-key legend on, the last row of the 25-row text screen is not part of
    // the scrolling area.
    if (keyLegend_ && !graphicsMode_ && rows_ == 25) return 24;
    return rows_;
}

void TextScreen::ScrollUp() {
    int bottom = ScrollBottom();
    // Rows are copied from the top down, so each is read before it is overwritten. In a graphics
    // mode the characters are repainted from the grid; the pixels themselves are not moved.
    for (int r = 1; r < bottom; ++r) {
        for (int c = 1; c <= columns_; ++c) WriteCell(r, c, Cell(r + 1, c));
    }
    TextCell blank{' ', CurrentAttribute()};
    for (int c = 1; c <= columns_; ++c) WriteCell(bottom, c, blank);
    // This also brings a cursor placed on row 25 back to row 24 while the legend is on.
    row_ = bottom;
}

// There is no range check here: callers must pass a row and column inside the grid.
void TextScreen::WriteCell(int row, int column, TextCell cell) {
    TextCell& target = cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    if (graphicsMode_) {
        // Text repaints the whole cell, even when the grid already holds the same character.
        target = cell;
        // The version tells whether painting altered any pixel, so repainting the same picture
        // does not trouble the front end.
        std::uint64_t before = graphics_.Version();
        graphics_.PaintCell(row, column, cell.character, cell.attribute, 0);
        if (graphics_.Version() != before) Changed();
        return;
    }
    if (target == cell) return;
    target = cell;
    Changed();
}

void TextScreen::Changed() {
    frontEnd_.PictureChanged();
}

}  // namespace corvane::platform
