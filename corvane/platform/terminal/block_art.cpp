/*
 * Scales a picture down or up by giving each half-block pixel the average colour of the source box
 * it covers. MakeBlockArt first settles the size and the centring margins, then fills the cells,
 * two pixel rows to each cell row.
 */
#include "corvane/platform/terminal/block_art.h"

#include <algorithm>

namespace corvane::platform {
namespace {

// Bounds [begin, end) of the source pixels that fall on destination pixel `d`.
void SourceSpan(int d, int source, int dest, int* begin, int* end) {
    *begin = static_cast<int>(static_cast<long long>(d) * source / dest);
    *end = static_cast<int>(static_cast<long long>(d + 1) * source / dest);
    // When enlarging, a span can come out empty; one pixel is the minimum, so AverageBox never
    // divides by zero.
    if (*end <= *begin) *end = *begin + 1;
}

uint32_t AverageBox(const uint32_t* pixels, int width, int x0, int x1, int y0, int y1) {
    uint64_t r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = pixels + static_cast<long long>(y) * width;
        for (int x = x0; x < x1; ++x) {
            r += (row[x] >> 16) & 0xFF;
            g += (row[x] >> 8) & 0xFF;
            b += row[x] & 0xFF;
            ++n;
        }
    }
    // Adding n / 2 rounds to nearest: values 1 and 2 average to 2.
    return static_cast<uint32_t>(((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 |
                                 ((b + n / 2) / n));
}

}  // namespace

BlockArt MakeBlockArt(const uint32_t* pixels, int width, int height, int termCols, int termRows) {
    BlockArt art;
    // The picture in square half-block pixels: as large as fits at 4:3.
    int pixelH = std::min(termRows * 2, termCols * 3 / 4);
    // An even height fills both halves of every cell; 80 x 25 cells give 66 x 50 pixels, with a
    // left margin of 7.
    pixelH -= pixelH % 2;
    int pixelW = pixelH * 4 / 3;
    // A terminal too small for one cell row gets art without cells.
    if (pixelH <= 0 || pixelW <= 0) return art;
    art.cols = pixelW;
    art.rows = pixelH / 2;
    art.left = (termCols - art.cols) / 2;
    art.top = (termRows - art.rows) / 2;
    art.cells.resize(static_cast<size_t>(art.cols) * art.rows);

    // Column spans are the same for every row, so they are computed once.
    std::vector<int> xBegin(pixelW), xEnd(pixelW);
    for (int x = 0; x < pixelW; ++x) SourceSpan(x, width, pixelW, &xBegin[x], &xEnd[x]);
    for (int py = 0; py < pixelH; ++py) {
        int y0, y1;
        SourceSpan(py, height, pixelH, &y0, &y1);
        for (int x = 0; x < pixelW; ++x) {
            uint32_t colour = AverageBox(pixels, width, xBegin[x], xEnd[x], y0, y1);
            BlockCell& cell = art.cells[static_cast<size_t>(py / 2) * art.cols + x];
            (py % 2 == 0 ? cell.top : cell.bottom) = colour;
        }
    }
    return art;
}

}  // namespace corvane::platform
