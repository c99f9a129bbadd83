// Conversion of single-precision coordinates to whole pixels: nearest, halves to even,
// held within a range that keeps the line and circle arithmetic exact.
#pragma once

#include "corvane/platform/numeric.h"

namespace corvane::platform {

// Coordinates beyond this many pixels from the origin are held at it.
constexpr int kCoordinateLimit = 1 << 24;

inline int RoundToPixel(float value) {
    return RoundHalfEven(ClampFloat(value, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace corvane::platform
