// The picture the window shows, composed from the model at the adapter's own resolution:
// text mode as 720x400 (80 or 40 cells of 9x16 or 18x16 pixels, blinking attributes and the
// cursor in the given blink phase), a graphics mode as its pixels through the palette.
#pragma once

#include <cstdint>
#include <vector>

#include "corvane/platform/window/real_time.h"

namespace corvane {

class TextScreen;
class GraphicsScreen;
class CharacterRom;

struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xFFRRGGBB, row by row
    uint32_t border = 0xFF000000;  // colour of the frame around the picture
    bool blinks = false;           // something on it depends on the blink phase
};

constexpr int kTextWidth = 720;
constexpr int kTextHeight = 400;

// Rows of the 16-row cell that the cursor covers (the adapter's default underline).
constexpr int kCursorFirstRow = 14;
constexpr int kCursorLastRow = 15;

void ComposePicture(const TextScreen& text, const GraphicsScreen& graphics, const CharacterRom& rom,
                    BlinkPhase phase, WindowPicture& out);

}  // namespace corvane
