// The text screen of the machine model: 25 rows of 80 or 40 cells, each a code page 437
// character and an attribute byte, with colours, border, cursor and the classic placement rules
// for PRINT. In a graphics mode the same calls write the mode's text grid, and every written
// cell is painted into the GraphicsScreen pixels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane::platform {

class FrontEnd;
class GraphicsScreen;

struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
    bool operator==(const TextCell&) const = default;
};

// The colour rule: (b mod 8) * 16 + (f mod 16), plus 128 (blink) when f is 16-31.
std::uint8_t TextAttribute(int foreground, int background);

class TextScreen {
  public:
    static constexpr int MaxRows = 30;  // 80 x 30 in the 640 x 480 graphics mode
    static constexpr int MaxColumns = 80;

    TextScreen(FrontEnd& frontEnd, GraphicsScreen& graphics);

    // Text mode with 80 or 40 columns and 25 rows (any other value counts as 80). Leaves a
    // graphics mode (colours then return to 7 on 0), clears, cursor to 1,1.
    void SetMode(int columns);

    // Foreground 0-31 (16-31 blink) and background 0-15 (shows as b mod 8). In the 640 x 350
    // graphics mode the background is a colour 0-63 of the 64-colour palette and recolours the
    // whole background. Values outside the ranges wrap.
    void Color(int foreground, int background);
    void Color(int foreground);  // keeps the background
    void Border(int colour);     // 0-15

    void Cls();                        // clear in the current colours, cursor to 1,1
    void Locate(int row, int column);  // 1-based; 0 keeps that coordinate; outside: failure
    void ShowCursor(bool visible);
    int CursorRow() const;
    int CursorColumn() const;

    // Writes `text` (code page 437 bytes) at the cursor under the placement rule; with
    // `newline` the cursor then moves to column 1 of the next row (scrolling at the bottom).
    void Print(std::string_view text, bool newline);
    // Locate, then Print: `text` at `row`, `column` (1-based; 0 keeps that coordinate).
    void PrintAt(int row, int column, std::string_view text, bool newline = false);
    // The same in `foreground` on `background`, which stay the current colours.
    void PrintAt(int row, int column, int foreground, int background, std::string_view text);
    void PrintNumber(float value, bool newline);  // in the FormatNumber form
    void PrintTwoDigit(float value);              // FormatTwoDigit at the cursor, no line end
    // Moves to `column` of the current row; when the cursor is beyond it, to the next row.
    void Tab(int column);

    void KeyLegendOff();  // row 25 becomes part of the program's screen (scrolling included)
    void KeyLegendOn();

    // Read-back for front ends, snapshots and tests. Rows and columns are 1-based.
    TextCell Cell(int row, int column) const;
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    int Foreground() const;  // in a graphics mode: the default drawing colour
    int Background() const { return background_; }
    int BorderColour() const { return border_; }
    bool CursorVisible() const { return cursorVisible_; }
    bool KeyLegendShown() const { return keyLegend_; }
    bool InGraphicsMode() const { return graphicsMode_; }
    // The last character filled the bottom-right cell: the cursor reads as column 1 of the
    // bottom row, and the screen scrolls before anything more is written.
    bool ScrollPending() const { return pendingScroll_; }

    // Brings the grid in line with the GraphicsScreen's mode when a program switched modes on
    // the GraphicsScreen directly (the grid is then cleared, cursor 1,1, colour 15 on 0).
    // Every changing call does this first, and so does Platform::Text().
    void FollowGraphicsMode();
    // As FollowGraphicsMode, also when the mode did not change: a mode entered again has been
    // cleared, so its text grid is cleared too.
    void RestartGraphicsMode();

  private:
    void ResetGrid(int rows, int columns);  // blank cells, cursor home; pixels untouched
    void HomeCursor();
    std::uint8_t CurrentAttribute() const;
    void PutCharacter(std::uint8_t c);
    void NewLine();
    void ScrollUp();
    int ScrollBottom() const;
    void WriteCell(int row, int column, TextCell cell);
    void Changed();

    FrontEnd& frontEnd_;
    GraphicsScreen& graphics_;
    std::vector<TextCell> cells_;
    int rows_ = 25;
    int columns_ = 80;
    bool graphicsMode_ = false;
    int seenGraphicsMode_ = 0;
    int row_ = 1;
    int column_ = 1;
    int foreground_ = 7;
    int background_ = 0;
    int border_ = 0;
    bool cursorVisible_ = false;
    bool keyLegend_ = true;
    bool justWrapped_ = false;    // the last character filled the row and moved the cursor on
    bool pendingScroll_ = false;  // the last character filled the bottom-right cell
};

}  // namespace corvane::platform
