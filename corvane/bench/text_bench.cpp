// Text output speed of the TextScreen model: cells written per second in the text mode
// (with and without scrolling, with colour changes) and in a graphics mode, where every cell
// is painted into pixels.
#include <benchmark/benchmark.h>

#include <string>

#include "corvane/platform/front_end.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/text_screen.h"

namespace corvane::platform {
namespace {

// A front end that only counts picture changes, as a window front end would note them.
class CountingFrontEnd : public FrontEnd {
  public:
    void Attach(Platform&) override {}
    double LocalSeconds() override { return 0; }
    double Seconds() override { return 0; }
    void PumpKeys(KeyBuffer&) override {}
    void Sleep(double, bool) override {}
    void PictureChanged() override { ++changes; }
    void Present() override {}
    void ToneQueued(const Tone&) override {}
    int Finish(int status) override { return status; }
    long changes = 0;
};

std::string RowText(int row) {
    std::string text;
    for (int c = 0; c < 80; ++c) text += static_cast<char>('A' + (row + c) % 26);
    return text;
}

// Repaints all 25 rows with Locate + Print, alternating two texts so every cell changes.
void BM_FullScreenRepaint(benchmark::State& state) {
    CountingFrontEnd frontEnd;
    GraphicsScreen graphics;
    TextScreen screen(frontEnd, graphics);
    screen.KeyLegendOff();
    std::string rows[2][25];
    for (int r = 0; r < 25; ++r) {
        rows[0][r] = RowText(r);
        rows[1][r] = RowText(r + 1);
    }
    int phase = 0;
    for (auto _ : state) {
        for (int r = 0; r < 25; ++r) {
            screen.Locate(r + 1, 1);
            screen.Color(r % 16, phase);
            screen.Print(rows[phase][r], false);
        }
        phase ^= 1;
    }
    state.SetItemsProcessed(state.iterations() * 25 * 80);
}
BENCHMARK(BM_FullScreenRepaint);

// Prints lines of 40 characters with line ends, so the screen scrolls all the time.
void BM_ScrollingLines(benchmark::State& state) {
    CountingFrontEnd frontEnd;
    GraphicsScreen graphics;
    TextScreen screen(frontEnd, graphics);
    std::string line = RowText(3).substr(0, 40);
    for (auto _ : state) screen.Print(line, true);
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_ScrollingLines);

// Repaints the 80 x 30 grid of the 640 x 480 mode: every cell becomes 8 x 16 pixels.
void BM_GraphicsModeText(benchmark::State& state) {
    CountingFrontEnd frontEnd;
    GraphicsScreen graphics;
    TextScreen screen(frontEnd, graphics);
    graphics.SetMode(GraphicsMode::k640x480x16);
    screen.FollowGraphicsMode();
    std::string row = RowText(0);
    for (auto _ : state) {
        for (int r = 1; r <= 30; ++r) {
            screen.PrintAt(r, 1, row);
        }
    }
    state.SetItemsProcessed(state.iterations() * 30 * 80);
}
BENCHMARK(BM_GraphicsModeText);

}  // namespace
}  // namespace corvane::platform

BENCHMARK_MAIN();
