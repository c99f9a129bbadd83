// corvane_clock_calendar_idle: runs the calendar or the clock alone on the front end that
// CORVANE_DISPLAY picks, so that clock_calendar_idle_cpu.sh can measure what they cost while
// they wait.
//   corvane_clock_calendar_idle calendar|clock
#include <cstring>

#include "corvane/app/corvane_main.h"
#include "corvane/clock_calendar/calendar.h"
#include "corvane/clock_calendar/chiming_clock.h"
#include "corvane/platform/platform.h"

namespace {

int Calendar(corvane::platform::Platform& platform) {
    corvane::clock_calendar::RunCalendar(platform);
    return 0;
}

int Clock(corvane::platform::Platform& platform) {
    corvane::clock_calendar::RunChimingClock(platform);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool calendar = argc > 1 && std::strcmp(argv[1], "calendar") == 0;
    return corvane::app::CorvaneMain(calendar ? Calendar : Clock);
}
