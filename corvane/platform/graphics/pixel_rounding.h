// Conversion of single-precision coordinates to whole pixels: nearest, halves to even,
// held within a range that keeps the line and circle arithmetic exact.
#pragma once

#include <cmath>

namespace corvane {

// Coordinates beyond this many pixels from the origin are held at it.
constexpr int kCoordinateLimit = 1 << 24;

inline int RoundToPixel(float value) {
    if (!(value > -kCoordinateLimit)) return -kCoordinateLimit;  // also NaN
    if (!(value < kCoordinateLimit)) return kCoordinateLimit;
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace corvane
