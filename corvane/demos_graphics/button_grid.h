// The button grid: 21 framed buttons "OPTION 000" to "OPTION 020" in three columns of seven,
// drawn with double box-drawing characters. The arrow keys move a highlight over them with
// wrap-round, ENTER on button 000 changes its label until the next key, ESC returns.
#pragma once

#include <string>

namespace corvane::platform {
class Platform;
class TextScreen;
}  // namespace corvane::platform

namespace corvane::demos_graphics {

using corvane::platform::Platform;
using corvane::platform::TextScreen;

struct ButtonGrid {
    int buttonRow = 10;     // 7-13, 7 is the top row; a key may take it one step outside
    int buttonColumn = 10;  // 9-11, 9 is the left column; the next drawing wraps it round
    std::string keyText;    // the key that caused the drawing ("" on entry)
};

// The number 0-20 of the selected button (left column 000-006, middle 007-013, right
// 014-020), for a selection within its ranges.
int SelectedButton(const ButtonGrid& grid);

// The arrow keys move the selection; the key is kept for the drawing.
void ApplyButtonKey(ButtonGrid& grid, const std::string& keyText);

// Draws the whole grid, wraps the selection round, then highlights the selected button.
void DrawButtonGrid(TextScreen& screen, ButtonGrid& grid);

// The demonstration: clears the screen, starts on button 010, returns on ESC.
void RunButtonGrid(Platform& platform);

}  // namespace corvane::demos_graphics
