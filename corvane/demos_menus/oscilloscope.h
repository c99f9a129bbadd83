// The digital oscilloscope mock-up (code 39): a box-character graticule in the 640x350 mode
// with sine traces drawn over it, first as an attract screen of random traces, then as a
// settings screen whose panel of three pages is stepped with the arrow keys and TAB.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "corvane/platform/platform.h"

namespace corvane::demos_menus {

using corvane::platform::GraphicsScreen;
using corvane::platform::Platform;
using corvane::platform::Randomizer;

constexpr int kScopeRows = 17;  // panel lines of page 1 (rows 6-22)

// The settings screen's state; fresh each time the attract screen is left.
struct ScopeSettings {
    int rowNumber = 1;
    int pickCounter = 1;
    int pageNumber = 1;
    int cycleCount = 0;
    int traceColour = 11;
    int gridColour = 1;
    float traceStep = 0.01f;
    std::array<int, kScopeRows> rowColours{};
    std::array<std::string, kScopeRows> valueTexts;
};

ScopeSettings InitialScopeSettings(int cycleCount);

// The page 1 line of `row` (1-17): label and value text, or the fixed line of rows 15, 16.
std::string ScopePageOneLine(const ScopeSettings& settings, int row);

// Left/Right: steps the shared counter by `delta`, wraps it into the range of the
// highlighted row and takes that row's value text (rows 15, 16 and rows outside 1-17 keep
// everything but the step).
void StepPickCounter(ScopeSettings& settings, int delta);

// Wraps `rowNumber` into 1-17 and highlights it (colour 4, the others 1).
void HighlightScopeRow(ScopeSettings& settings);

// The settings of the highlighted row that act on the trace (cycle count, trace colour,
// sweep step); the random cycle count of "Random   " is drawn from `random`.
void ApplyTraceSettings(ScopeSettings& settings, Randomizer& random);

// Row 14 sets the graticule colour from the shared counter (values 1-6 only).
void ApplyGridColour(ScopeSettings& settings);

// Draws the axis and the sine trace sin(k t) for t = 0, s, 2s, ... while t <= 2 pi in the
// trace viewport. `afterSegment` is asked after every segment (the axis excluded) and stops
// the trace when it returns true. Returns the number of segments drawn.
int DrawScopeTrace(GraphicsScreen& graphics, int cycleCount, float step, int colour,
                   const std::function<bool()>& afterSegment);

// Segments drawn per second in the window and terminal (headless runs pass virtual time).
constexpr double kTraceSegmentsPerSecond = 1500;

// Runs the attract screen, then the settings screen until ESC (back in the 80-column text
// mode). ESC on the attract screen ends the program with status 0.
void RunOscilloscope(Platform& platform);

}  // namespace corvane::demos_menus
