#include "corvane/platform/terminal/block_art.h"

#include <algorithm>

namespace corvane {
namespace {

// Bounds [begin, end) of the source pixels that fall on destination pixel `d`.
void SourceSpan(int d, int source, int dest, int* begin, int* end) {
    *begin = static_cast<int>(static_cast<long long>(d) * source / dest);
    *end = static_cast<int>(static_cast<long long>(d + 1) * source / dest);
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
    return static_cast<uint32_t>(((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 |
                                 ((b + n / 2) / n));
}

}  // namespace

BlockArt MakeBlockArt(const uint32_t* pixels, int width, int height, int term_cols, int term_rows) {
    BlockArt art;
    // The picture in square half-block pixels: as large as fits at 4:3.
    int pixel_h = std::min(term_rows * 2, term_cols * 3 / 4);
    pixel_h -= pixel_h % 2;
    int pixel_w = pixel_h * 4 / 3;
    if (pixel_h <= 0 || pixel_w <= 0) return art;
    art.cols = pixel_w;
    art.rows = pixel_h / 2;
    art.left = (term_cols - art.cols) / 2;
    art.top = (term_rows - art.rows) / 2;
    art.cells.resize(static_cast<size_t>(art.cols) * art.rows);

    std::vector<int> x_begin(pixel_w), x_end(pixel_w);
    for (int x = 0; x < pixel_w; ++x) SourceSpan(x, width, pixel_w, &x_begin[x], &x_end[x]);
    for (int py = 0; py < pixel_h; ++py) {
        int y0, y1;
        SourceSpan(py, height, pixel_h, &y0, &y1);
        for (int x = 0; x < pixel_w; ++x) {
            uint32_t colour = AverageBox(pixels, width, x_begin[x], x_end[x], y0, y1);
            BlockCell& cell = art.cells[static_cast<size_t>(py / 2) * art.cols + x];
            (py % 2 == 0 ? cell.top : cell.bottom) = colour;
        }
    }
    return art;
}

}  // namespace corvane
