// Number helpers shared by every corvane module: rounding halves to the even neighbour,
// int() as floor, and range clamps. Values the programs hold are single-precision floats;
// a float used as a row, column, colour or count goes through RoundHalfEven.
#pragma once

#include <cmath>
#include <limits>

namespace corvane::platform {

// Keeps a float inside the range of int so that conversions never overflow.
inline float ClampToIntRange(float v) {
    constexpr float low = -2147483520.0f;  // largest floats that still fit an int
    constexpr float high = 2147483520.0f;
    if (std::isnan(v)) return 0.0f;
    if (v < low) return low;
    if (v > high) return high;
    return v;
}

// Nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
inline int RoundHalfEven(float v) {
    float c = ClampToIntRange(v);
    float r = std::round(c);  // halves away from zero
    if (std::fabs(c - std::trunc(c)) == 0.5f) r = 2.0f * std::round(c / 2.0f);
    return static_cast<int>(r);
}

// Largest integer not above v: int(-0.5) is -1.
inline int FloorInt(float v) {
    return static_cast<int>(std::floor(ClampToIntRange(v)));
}

inline int ClampInt(int v, int low, int high) {
    return v < low ? low : (v > high ? high : v);
}

inline float ClampFloat(float v, float low, float high) {
    return v < low ? low : (v > high ? high : v);
}

// Non-negative remainder: PositiveModulo(-1, 16) is 15.
inline int PositiveModulo(int v, int m) {
    int r = v % m;
    return r < 0 ? r + m : r;
}

}  // namespace corvane::platform
