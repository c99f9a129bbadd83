// The pyramid intro (menu code 88): shrinking rectangles of small coloured circles, a
// welcome line, a triangle of random points and a closing line in the 640 x 480 mode, with
// two timed waits; no key stops it. It returns in the 80-column text mode.
#pragma once

#include "corvane/platform/platform.h"

namespace corvane::demos_graphics {

using corvane::platform::Platform;

// Dots and points per second in the paced front ends.
constexpr double kIntroDotsPerSecond = 4000;
constexpr double kIntroPointsPerSecond = 10000;

void RunPyramidIntro(Platform& platform);

}  // namespace corvane::demos_graphics
