// The 24-hour chiming clock with large block digits: the time in glyphs, the date in words,
// a tick every second in alternating tones, the quarter-hour chime with hour strikes. Any
// key ends it.
#pragma once

#include "corvane/platform/platform.h"

namespace corvane::clock_calendar {

using corvane::platform::Platform;

// Runs the clock until a key is pressed (the key is consumed). The screen keeps the clock.
void RunChimingClock(Platform& platform);

}  // namespace corvane::clock_calendar
