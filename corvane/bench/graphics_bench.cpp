// Drawing speed of the GraphicsScreen model: lines, boxes, filled boxes, circles, flood
// fills and text cells per second in each graphics mode.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "corvane/platform/graphics/graphics_screen.h"

namespace corvane::platform {
namespace {

// Indexed by the benchmark argument 0 to 2 together with kModeNames, so both lists must keep the
// same order and length.
constexpr GraphicsMode kModes[] = {GraphicsMode::k640x480x16, GraphicsMode::k320x200x256,
                                   GraphicsMode::k640x350x16};
const char* const kModeNames[] = {"640x480x16", "320x200x256", "640x350x16"};

// The arguments of one drawing call: two corners or two line ends in pixels. The circle benchmarks
// take x1, y1 as the centre.
struct Shape {
    float x1, y1, x2, y2;
    int colour;
};

// 4096 shapes spread over the screen; with `maxSize` > 0 the second corner lies at most
// that far from the first.
std::vector<Shape> RandomShapes(const GraphicsScreen& g, float maxSize) {
    // A fixed seed gives the same shapes on each run of a build, so its speeds can be compared.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> x(0, static_cast<float>(g.Width()));
    std::uniform_real_distribution<float> y(0, static_cast<float>(g.Height()));
    std::uniform_real_distribution<float> offset(-maxSize, maxSize);
    std::uniform_int_distribution<int> colour(1, 255);
    std::vector<Shape> shapes(4096);
    for (Shape& s : shapes) {
        s.x1 = x(random);
        s.y1 = y(random);
        // The offset applies to each axis by itself and is not clipped: x1 = 2 with an offset of
        // -8 gives -6, so a shape can reach past the screen edge. With `maxSize` 0 the second
        // corner is drawn from the whole screen instead.
        s.x2 = maxSize > 0 ? s.x1 + offset(random) : x(random);
        s.y2 = maxSize > 0 ? s.y1 + offset(random) : y(random);
        s.colour = colour(random);
    }
    return shapes;
}

// Called before the timed loop, so setting the mode is not measured. The benchmark argument picks
// both the mode and the label shown with the result.
GraphicsScreen ScreenFor(benchmark::State& state) {
    GraphicsScreen g;
    g.SetMode(kModes[state.range(0)]);
    state.SetLabel(kModeNames[state.range(0)]);
    return g;
}

void ShortLines(benchmark::State& state) {
    GraphicsScreen g = ScreenFor(state);
    std::vector<Shape> shapes = RandomShapes(g, 8);
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index, so shape 4095 is followed by shape 0. This works only while
        // RandomShapes returns a power of two and the mask is one less than it.
        const Shape& s = shapes[i++ & 4095];
        g.Line(s.x1, s.y1, s.x2, s.y2, s.colour);
    }
    // One item per iteration, so the reported rate is lines per second.
    state.SetItemsProcessed(state.iterations());
}

// With size 0 the two ends are independent points anywhere on the screen, so lengths range up to
// the diagonal.
void LongLines(benchmark::State& state) {
    GraphicsScreen g = ScreenFor(state);
    std::vector<Shape> shapes = RandomShapes(g, 0);
    size_t i = 0;
    for (auto _ : state) {
        const Shape& s = shapes[i++ & 4095];
        g.Line(s.x1, s.y1, s.x2, s.y2, s.colour);
    }
    state.SetItemsProcessed(state.iterations());
}

// The corners come in no fixed order: x2 may lie left of x1 and y2 above y1.
void Boxes(benchmark::State& state) {
    GraphicsScreen g = ScreenFor(state);
    std::vector<Shape> shapes = RandomShapes(g, 0);
    size_t i = 0;
    for (auto _ : state) {
        const Shape& s = shapes[i++ & 4095];
        g.Box(s.x1, s.y1, s.x2, s.y2, s.colour);
    }
    state.SetItemsProcessed(state.iterations());
}

void FilledBoxes(benchmark::State& state) {
    GraphicsScreen g = ScreenFor(state);
    std::vector<Shape> shapes = RandomShapes(g, 0);
    size_t i = 0;
    for (auto _ : state) {
        const Shape& s = shapes[i++ & 4095];
        g.FilledBox(s.x1, s.y1, s.x2, s.y2, s.colour);
    }
    state.SetItemsProcessed(state.iterations());
}

void FullScreenFilledBoxes(benchmark::State& state) {
    GraphicsScreen g = ScreenFor(state);
    int colour = 0;
    for (auto _ : state) {
        // The far corner is the last pixel, (639, 479) in the 640 x 480 mode.
        g.FilledBox(0, 0, static_cast<float>(g.Width() - 1), static_cast<float>(g.Height() - 1),
                    ++colour);
    }
    state.SetItemsProcessed(state.iterations());
}

void Circles(benchmark::State& state) {
    GraphicsScreen g = ScreenFor(state);
    std::vector<Shape> shapes = RandomShapes(g, 60);
    size_t i = 0;
    for (auto _ : state) {
        const Shape& s = shapes[i++ & 4095];
        // The radius is the horizontal distance between the two corners, made positive and at most
        // about 60; y2 is not used.
        g.Circle(s.x1, s.y1, s.x2 > s.x1 ? s.x2 - s.x1 : s.x1 - s.x2, s.colour);
    }
    state.SetItemsProcessed(state.iterations());
}

// Fills the whole screen, each time in another colour.
void FullScreenFloodFills(benchmark::State& state) {
    GraphicsScreen g = ScreenFor(state);
    int colour = 0;
    for (auto _ : state) {
        // Runs through 1 to 15 and back to 1 (15 % 15 + 1 = 1), so each fill differs from the
        // colour already on the screen.
        colour = colour % 15 + 1;
        g.Paint(static_cast<float>(g.Width() / 2), static_cast<float>(g.Height() / 2), colour);
    }
    state.SetItemsProcessed(state.iterations());
}

// A small filled ball: a circle of radius 7 flood-filled up to its outline.
void BallFills(benchmark::State& state) {
    GraphicsScreen g = ScreenFor(state);
    std::vector<Shape> shapes = RandomShapes(g, 0);
    size_t i = 0;
    for (auto _ : state) {
        // The index is read here and advanced on the next line. As 4096 % 15 is 1, a ball also
        // changes colour from round to round: shape 0 is drawn in colour 1, then in 2.
        const Shape& s = shapes[i & 4095];
        int colour = static_cast<int>(i++ % 15) + 1;  // never the colour of the ball before
        g.Circle(s.x1, s.y1, 7, colour);
        g.Paint(s.x1, s.y1, colour);
    }
    state.SetItemsProcessed(state.iterations());
}

void TextCells(benchmark::State& state) {
    GraphicsScreen g = ScreenFor(state);
    int cell = 0;
    int cells = g.TextColumns() * g.TextRows();
    for (auto _ : state) {
        // Rows and columns count from 1: with 80 columns, cell 81 is row 2, column 2. The cast
        // keeps the low 8 bits, so cell 256 draws character 0 again.
        g.PaintCell(cell / g.TextColumns() + 1, cell % g.TextColumns() + 1,
                    static_cast<uint8_t>(cell), 14, 1);
        cell = (cell + 1) % cells;
    }
    state.SetItemsProcessed(state.iterations());
}

// DenseRange(0, 2) runs a benchmark with 0, 1 and 2, the indices of kModes; a mode added there
// also needs a higher limit here.
BENCHMARK(ShortLines)->DenseRange(0, 2);
BENCHMARK(LongLines)->DenseRange(0, 2);
BENCHMARK(Boxes)->DenseRange(0, 2);
BENCHMARK(FilledBoxes)->DenseRange(0, 2);
BENCHMARK(FullScreenFilledBoxes)->DenseRange(0, 2);
BENCHMARK(Circles)->DenseRange(0, 2);
BENCHMARK(FullScreenFloodFills)->DenseRange(0, 2);
BENCHMARK(BallFills)->DenseRange(0, 2);
BENCHMARK(TextCells)->DenseRange(0, 2);

}  // namespace
}  // namespace corvane::platform

BENCHMARK_MAIN();
