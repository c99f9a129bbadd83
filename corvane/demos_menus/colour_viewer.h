// The 256-colour viewer (code 35): one entry of the default 256-colour palette at a time as a
// large filled rectangle with its number, stepped with the arrow keys, drawn at random (R) or
// scanned from 1 to 246 (A).
#pragma once

#include "corvane/platform/platform.h"

namespace corvane::demos_menus {

using corvane::platform::Platform;

// Runs until ESC in manual mode; ESC in the random or scanning mode returns to manual mode.
// Returns in the 80-column text mode.
void RunColourViewer(Platform& platform);

}  // namespace corvane::demos_menus
