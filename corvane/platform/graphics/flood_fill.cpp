// GraphicsScreen flood fill: a span fill of the 4-connected region bounded by a border
// colour and the viewport.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "corvane/platform/graphics/graphics_screen.h"

namespace corvane::platform {

void GraphicsScreen::Paint(float x, float y, int colour, std::optional<int> border) {
    if (std::isnan(x) || std::isnan(y)) return;
    auto fill = static_cast<uint8_t>(NormalizeColour(colour));
    auto edge = border ? static_cast<uint8_t>(NormalizeColour(*border)) : fill;
    FloodFill(ToPixelX(x), ToPixelY(y), fill, edge);
    currentX_ = x;
    currentY_ = y;
    Touch();
}

// Each pending entry is a pixel index; the span through it is filled, and one entry is
// pushed for every run of open pixels in the rows above and below the span. When the fill
// colour is the border colour a filled pixel is a border pixel, so it is never entered
// again; otherwise a mask records what has been filled.
void GraphicsScreen::FloodFill(int x, int y, uint8_t fill, uint8_t border) {
    if (x < clip_.left || x > clip_.right || y < clip_.top || y > clip_.bottom) return;
    uint8_t* pixels = pixels_.data();
    const size_t width = static_cast<size_t>(width_);
    uint8_t* visited = nullptr;
    if (fill != border) {
        fillVisited_.assign(pixels_.size(), 0);
        visited = fillVisited_.data();
    }
    auto open = [&](size_t i) {
        return pixels[i] != border && (visited == nullptr || !visited[i]);
    };

    fillStack_.clear();
    fillStack_.push_back(static_cast<int>(y * width + x));
    while (!fillStack_.empty()) {
        size_t seed = static_cast<size_t>(fillStack_.back());
        fillStack_.pop_back();
        if (!open(seed)) continue;
        int row = static_cast<int>(seed / width);
        size_t rowStart = static_cast<size_t>(row) * width;
        size_t left = seed;
        size_t right = seed;
        while (left > rowStart + clip_.left && open(left - 1)) --left;
        while (right < rowStart + clip_.right && open(right + 1)) ++right;
        std::memset(pixels + left, fill, right - left + 1);
        if (visited != nullptr) std::memset(visited + left, 1, right - left + 1);
        for (int next : {row - 1, row + 1}) {
            if (next < clip_.top || next > clip_.bottom) continue;
            ptrdiff_t shift = (next - row) * static_cast<ptrdiff_t>(width);
            bool inRun = false;
            for (size_t i = left + shift; i <= right + shift; ++i) {
                bool isOpen = open(i);
                if (isOpen && !inRun) fillStack_.push_back(static_cast<int>(i));
                inRun = isOpen;
            }
        }
    }
}

}  // namespace corvane::platform
