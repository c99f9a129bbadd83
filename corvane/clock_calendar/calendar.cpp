/*
 * Runs the calendar as a loop over single keys: a key is classed as end, change or other, and only
 * a change redraws the sheet. The month travels as text, taken from the system date at first and
 * from AskForMonth afterwards, and DrawMonthSheet receives it with a freshly read date.
 */
#include "corvane/clock_calendar/calendar.h"

#include <string>

#include "corvane/clock_calendar/calendar_page.h"

namespace corvane::clock_calendar {
namespace {

using corvane::platform::KeyInput;
using corvane::platform::TextScreen;

constexpr std::size_t kMonthTextLength = 5;
constexpr double kRefusalPauseCounts = 1000;

enum class SheetKey { End, Change, Other };

SheetKey Classify(const std::string& key) {
    if (key == "E" || key == "e" || key == "\x1B" || key == "\r") return SheetKey::End;
    if (key == "C" || key == "c") return SheetKey::Change;
    return SheetKey::Other;
}

// Asks until a line of exactly five characters comes; anything else is refused with a
// short pause. Only the length is tested.
std::string AskForMonth(Platform& platform) {
    TextScreen& screen = platform.Text();
    KeyInput& keys = platform.Keys();
    for (;;) {
        // Clearing at the top of each pass also removes the refusal, so the delay below is what
        // gives the user time to read it.
        ClearForMonthPrompt(screen);
        std::string line = keys.WholeLineInput(kMonthPrompt);
        if (line.size() == kMonthTextLength) return line;
        screen.Print(kRefusal, true);
        platform.Clock().CountingDelay(kRefusalPauseCounts);
    }
}

}  // namespace

void RunCalendar(Platform& platform) {
    TextScreen& screen = platform.Text();
    screen.SetMode(40);
    std::string monthText = MonthTextOf(platform.Clock().Date());
    DrawMonthSheet(screen, monthText, platform.Clock().Date());
    for (;;) {
        SheetKey key = Classify(platform.Keys().WaitKey());
        if (key == SheetKey::End) break;
        if (key == SheetKey::Change) {
            monthText = AskForMonth(platform);
            DrawMonthSheet(screen, monthText, platform.Clock().Date());
        }
    }
    // Reached through the break alone; an exception from a platform call would skip it.
    screen.SetMode(80);
}

}  // namespace corvane::clock_calendar
