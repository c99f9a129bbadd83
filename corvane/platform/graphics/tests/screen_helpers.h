// Helpers for the GraphicsScreen tests: pixel counts, bounding boxes and screen comparisons.
#pragma once

#include <algorithm>
#include <string>

#include "corvane/platform/graphics/graphics_screen.h"

namespace corvane::platform {

struct Bounds {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

inline int CountColour(const GraphicsScreen& g, int colour) {
    return static_cast<int>(std::count(g.Pixels(), g.Pixels() + g.Width() * g.Height(), colour));
}

// The smallest rectangle holding every pixel that is not colour 0.
inline Bounds BoundsOfDrawing(const GraphicsScreen& g) {
    Bounds b;
    for (int y = 0; y < g.Height(); ++y) {
        for (int x = 0; x < g.Width(); ++x) {
            if (g.PixelAt(x, y) == 0) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    }
    return b;
}

// Describes the first pixel where `actual` differs from `expected` inside the rectangle
// (and from colour 0 outside it); empty when there is none.
inline std::string DifferenceWithin(const GraphicsScreen& expected, const GraphicsScreen& actual,
                                    int left, int top, int right, int bottom) {
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            bool inside = x >= left && x <= right && y >= top && y <= bottom;
            int want = inside ? expected.PixelAt(x, y) : 0;
            if (actual.PixelAt(x, y) != want) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(actual.PixelAt(x, y)) + ", expected " + std::to_string(want);
            }
        }
    }
    return "";
}

}  // namespace corvane::platform
