// Where the picture goes inside the window: every mode is shown at a 4:3 aspect ratio,
// scaled by the largest whole factor that fits (fractionally only when the window is
// smaller than the picture itself), centred, with the border colour around it.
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

// The source coordinate shown at destination coordinate `d` when `source` pixels are
// stretched over `dest` pixels (nearest neighbour; the same rule the scaler uses).
inline int SourceIndex(int d, int source, int dest) {
    return static_cast<int>(static_cast<long long>(d) * source / dest);
}

}  // namespace corvane::platform

#include <cstdint>

namespace corvane::platform {

// Stretches a `sw` x `sh` image of 32-bit pixels over a `dw` x `dh` area whose rows are
// `dstPitch` pixels apart, nearest neighbour.
void ScalePixels(const uint32_t* src, int sw, int sh, uint32_t* dst, int dstPitch, int dw, int dh);

}  // namespace corvane::platform
