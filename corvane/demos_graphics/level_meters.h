// The recording-level meters: four horizontal bar meters (right, left, total and a spare
// "blank" level) showing random levels that change every cycle, each cycle beginning with a
// short random tone, until ESC. There is no signal behind the levels.
#pragma once

#include <array>

namespace corvane::platform {
class Platform;
class Randomizer;
class TextScreen;
}  // namespace corvane::platform

namespace corvane::demos_graphics {

using corvane::platform::Platform;
using corvane::platform::Randomizer;
using corvane::platform::TextScreen;

// The random values of one cycle.
struct MeterCycle {
    std::array<float, 4> meterLevel;  // bar lengths 1-77: right, left, total, blank
    float toneFrequency;              // 39-4076 Hz
};

// Draws the four levels and the tone frequency, in that order.
MeterCycle DrawMeterCycle(Randomizer& random);

// Meter m (1-4): title, scale and tick line.
void DrawMeterFrame(TextScreen& screen, int meter);
// Meter m (1-4): the empty bar, then the level bar over it.
void DrawMeterBar(TextScreen& screen, int meter, float level);

// The demonstration: cycles until ESC is read after one of the four meters.
void RunLevelMeters(Platform& platform);

}  // namespace corvane::demos_graphics
