// The picture a display shows, composed from the model at the adapter's own resolution:
// text mode as 720x400 (80 or 40 cells of 9x16 or 18x16 pixels, blinking attributes and the
// cursor in the given blink phase), a graphics mode as its pixels through the palette. The
// window and the web page show it; headless snapshots and screenshots write it as PNG
// (picture_png.h).
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::platform {

class TextScreen;
class GraphicsScreen;
class CharacterRom;

// Which half of the adapter's blink cycles is shown: text attributes and the cursor.
struct BlinkPhase {
    bool textOn = true;
    bool cursorOn = true;
};

inline bool operator==(BlinkPhase a, BlinkPhase b) {
    return a.textOn == b.textOn && a.cursorOn == b.cursorOn;
}

struct DisplayPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xFFRRGGBB, row by row
    uint32_t border = 0xFF000000;  // colour of the frame around the picture
    bool blinks = false;           // something on it depends on the blink phase
    // Of a text picture: the layout and what each cell shows (character, attribute, glyph and
    // cursor shown), so that composing it again repaints only the cells that changed.
    std::vector<uint32_t> cellLooks;
};

constexpr int kTextWidth = 720;
constexpr int kTextHeight = 400;

// Rows of the 16-row cell that the cursor covers (the adapter's default underline).
constexpr int kCursorFirstRow = 14;
constexpr int kCursorLastRow = 15;

// Composes the picture into `out`. A text picture already in `out` is reused: only its cells
// that show something else are painted again.
void ComposePicture(const TextScreen& text, const GraphicsScreen& graphics, const CharacterRom& rom,
                    BlinkPhase phase, DisplayPicture& out);

}  // namespace corvane::platform
