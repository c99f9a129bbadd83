// Cost of one graphics frame in the terminal front end, without curses: the printed text
// looked up on the text grid, the block art of the picture, and the text placed over it,
// for each graphics mode at the terminal sizes 80x25, 120x40 and 240x90.
#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <vector>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/terminal/block_art.h"
#include "corvane/platform/terminal/grid_text.h"

namespace corvane::platform {
namespace {

constexpr GraphicsMode kModes[] = {GraphicsMode::k640x480x16, GraphicsMode::k320x200x256,
                                   GraphicsMode::k640x350x16};
const char* const kModeNames[] = {"640x480x16", "320x200x256", "640x350x16"};
constexpr int kSizes[][2] = {{80, 25}, {120, 40}, {240, 90}};

// A screen of random lines with every other text row printed.
void FillScreen(GraphicsScreen& g) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, static_cast<float>(g.Width()));
    std::uniform_real_distribution<float> y(0, static_cast<float>(g.Height()));
    for (int i = 0; i < 300; ++i) g.Line(x(random), y(random), x(random), y(random), 1 + i % 15);
    for (int r = 1; r <= g.TextRows(); r += 2) {
        for (int c = 1; c <= g.TextColumns(); ++c) g.PaintCell(r, c, 'A' + c % 26, 14, 1);
    }
}

void Frame(benchmark::State& state) {
    GraphicsScreen g;
    g.SetMode(kModes[state.range(0)]);
    FillScreen(g);
    int termCols = kSizes[state.range(1)][0], termRows = kSizes[state.range(1)][1];
    CellDivision division = state.range(2) == 0 ? kQuadrants : kSextants;
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = g.Rgb(i);
    int cols = g.TextColumns(), rows = g.TextRows();
    std::vector<std::optional<PrintedCell>> printed(static_cast<size_t>(cols) * rows);
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) printed[r * cols + c] = g.PrintedAt(r + 1, c + 1);
        }
        PictureArea area = FitPicture(cols, rows, termCols, termRows);
        IndexedPicture picture{g.Pixels(), palette, g.Width(), g.Height()};
        std::vector<ArtCell> art = MakeBlockArt(picture, area, division);
        std::vector<PlacedCharacter> text = PlaceGridText(printed, cols, rows, area);
        benchmark::DoNotOptimize(art.data());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetLabel(std::string(kModeNames[state.range(0)]) + " in " + std::to_string(termCols) +
                   "x" + std::to_string(termRows) +
                   (state.range(2) == 0 ? " quadrants" : " sextants"));
}
BENCHMARK(Frame)->ArgsProduct({{0, 1, 2}, {0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvane::platform

BENCHMARK_MAIN();
