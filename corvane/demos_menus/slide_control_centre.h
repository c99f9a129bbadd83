// The slide control centre (code 109): a knob moved with the arrow keys over a shaded field
// of the text screen, its column shown as "Control" and its row as "Gain"; P lists the
// columns the knob has visited and leaves.
#pragma once

#include "corvane/platform/platform.h"

namespace corvane::demos_menus {

using corvane::platform::Platform;

// Runs until ESC or P.
void RunSlideControlCentre(Platform& platform);

}  // namespace corvane::demos_menus
