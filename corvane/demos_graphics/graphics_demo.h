// The SVGA graphics demonstration (menu code 87): two title pages with a tune and a turning
// ring of asterisks, the letters A-U that start the twenty-one effects, X between the pages
// and ESC back to the shell.
#pragma once

#include <string>

#include "corvane/demos_graphics/graphics_demo_state.h"
#include "corvane/platform/platform.h"

namespace corvane::demos_graphics {

using corvane::platform::Platform;

// Ring steps per second in the paced front ends.
constexpr double kRingStepsPerSecond = 60;

// Runs the demonstration until ESC on a title page; the screen is then left in the
// 80-column text mode showing the title, foreground 14 on background 1.
void RunGraphicsDemo(Platform& platform);

// Draws the title page of `menuPage` (1 or 2) in text mode and starts the tune.
void DrawTitlePage(Platform& platform, int menuPage);

// Turns the ring, reading one key per ring row, until a key that starts something (A-U, X
// or ESC) is read; returns it in upper case. Leaves the ring's colour in colourValue.
std::string RunRing(Platform& platform, GraphicsDemoState& state);

// Runs the effect of letter A-U until ESC at one of its key checks.
void RunGraphicsEffect(Platform& platform, GraphicsDemoState& state, char letter);

}  // namespace corvane::demos_graphics
