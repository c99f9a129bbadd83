// Graphics modes in a terminal: the picture is fitted at 4:3 into the terminal's cells
// and each cell shows two stacked pixels with the upper half block (top colour as the
// foreground, bottom colour as the background). Colours are averaged over each pixel's area.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::platform {

struct BlockCell {
    uint32_t top = 0;     // 0xRRGGBB
    uint32_t bottom = 0;  // 0xRRGGBB
};

struct BlockArt {
    int left = 0;  // first terminal column of the picture
    int top = 0;   // first terminal row of the picture
    int cols = 0;
    int rows = 0;
    std::vector<BlockCell> cells;  // rows x cols
};

// Fits a `width` x `height` picture of 0xRRGGBB pixels into a terminal area of
// `termCols` x `termRows` cells, centred. Terminal cells are taken as twice as high as
// wide, so a half block is a square pixel.
BlockArt MakeBlockArt(const uint32_t* pixels, int width, int height, int termCols, int termRows);

}  // namespace corvane::platform
