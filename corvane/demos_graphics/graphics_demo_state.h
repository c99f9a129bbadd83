// What the graphics demonstration shares with its effects while it runs: the drawing colour
// the title animation leaves behind, the four history rings of the bouncing shapes, the
// bouncing shape itself and the menu page an effect was started from.
#pragma once

#include <array>

namespace corvane::demos_graphics {

constexpr int kRingSize = 11;

// Corners of the last eleven shapes the bouncing-shape effects stored, by ring index 0-10.
struct HistoryRings {
    std::array<float, kRingSize> firstX{};
    std::array<float, kRingSize> secondX{};
    std::array<float, kRingSize> firstY{};
    std::array<float, kRingSize> secondY{};

    void Clear() { *this = HistoryRings{}; }
};

// The moving shape of the bouncing-shape effects; every such effect starts it afresh.
struct BouncingShape {
    float x1 = 10, y1 = 10;
    float x2 = 20, y2 = 20;
    float dx1 = 3, dy1 = 2.5f;
    float dx2 = 2, dy2 = 1.5f;
    int ringIndex = 1;
};

struct GraphicsDemoState {
    float colourValue = 0;
    HistoryRings rings;
    BouncingShape shape;
    int menuPage = 1;
};

}  // namespace corvane::demos_graphics
