// The calendar and clock tests run on the kit's scripted front end, paced as the clock's loop
// (a millisecond per poll and per clock reading) from a given local time; a run that goes past
// ten minutes of its clock has lost its way.
#pragma once

#include "corvane/platform/system_clock.h"
#include "corvane/testing/screen_reading.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::clock_calendar {

using corvane::platform::CivilTime;
using corvane::platform::Tone;
using corvane::testing::RowText;

class ClockFrontEnd : public testing::ScriptedFrontEnd {
  public:
    explicit ClockFrontEnd(CivilTime start) : ScriptedFrontEnd(testing::kMillisecondSteps, start) {
        timeLimit = 600.0;
    }
};

}  // namespace corvane::clock_calendar
