// Sliding controls and analog bar meters (code 108): nine vertical slide controls whose
// knobs move with the arrow keys, eleven horizontal bar meters (nine follow the controls, two
// show random values), redrawn continuously after a pause that S and F lengthen and shorten.
#pragma once

#include <string>

#include "corvane/platform/platform.h"

namespace corvane::demos_menus {

using corvane::platform::Platform;

// Runs until ESC; the screen stays as it was.
void RunSlideBarMeters(Platform& platform);

// Layout line `row` (1-23) of the screen, 80 characters.
std::string MeterLayoutLine(int row);

}  // namespace corvane::demos_menus
