// Where the picture goes inside the window: every mode is shown at a 4:3 aspect ratio,
// as large as the largest whole factor of its 4:3 size that fits (smaller only when the
// window is smaller than that size), centred, with the border colour around it.
#pragma once

namespace corvane::platform {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The picture's size at factor 1: as wide as the mode, with the height making it 4:3
// (720x400 -> 720x540, 640x350 -> 640x480, 320x200 -> 320x240).
PixelRect DisplayBase(int modeWidth);

// The picture's place in a window of the given size.
PixelRect FitPicture(int modeWidth, int windowW, int windowH);

}  // namespace corvane::platform
