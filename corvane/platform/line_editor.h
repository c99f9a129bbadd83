// The command line of the interpreter's prompt, edited on the text screen: the cursor keys
// move within the line, Up and Down bring back earlier lines, Ins switches between inserting
// and overwriting. Lines are code page 437 text.
#pragma once

#include <string>
#include <vector>

namespace corvane::platform {

class KeyInput;
class TextScreen;

struct EditedLine {
    std::string text;
    bool cancelled = false;  // Ctrl+C dropped the line
};

// Reads one line at the cursor. Keys:
// - printable characters are inserted at the cursor (or overwrite it after Ins);
// - Left, Right, Home, End move the cursor; Backspace deletes before it, Del at it;
// - Up and Down step through `history` (oldest first), Down past the newest clears the line;
// - Tab inserts blanks up to the next tab stop of the screen (every 8 columns);
// - Esc clears the line; Enter ends it; Ctrl+C drops it, writing "^C".
// The cursor goes to the start of the next row when the line ends.
EditedLine EditLine(KeyInput& keys, TextScreen& screen, const std::vector<std::string>& history);

}  // namespace corvane::platform
