// The month calendar with date search (40 columns): opens on the month of the system date
// with today framed, C asks for another month ("MM/YY"), E, Esc or Enter ends it.
#pragma once

#include "corvane/platform/platform.h"

namespace corvane::clock_calendar {

using corvane::platform::Platform;

// Runs the calendar until an end key and gives the screen back in 80 columns.
void RunCalendar(Platform& platform);

}  // namespace corvane::clock_calendar
