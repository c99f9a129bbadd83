/*
 * Blanks the screen and moves a message about until a key arrives. Each round erases the old
 * message, draws the new one, waits for the clock's seconds to change and then polls the keys, so
 * a key may take up to a second to act.
 */
#include "corvane/shell/screen_blanker.h"

#include <string>

#include "corvane/platform/numeric.h"
#include "corvane/platform/platform.h"

namespace corvane::shell {
namespace {

constexpr const char* kMessage = "...Press Any Key...";

// Seconds' last digit of the clock's "hh:mm:ss".
char SecondsDigit(platform::SystemClock& clock) {
    std::string time = clock.Time();
    return time.size() >= 8 ? time[7] : '0';
}

void WaitForNextSecond(platform::Platform& platform) {
    char digit = SecondsDigit(platform.Clock());
    while (SecondsDigit(platform.Clock()) == digit) platform.Clock().Pause(0.01);
}

}  // namespace

void BlankScreen(platform::Platform& platform, const MenuSettings& settings, int boxColumn) {
    PaintColours colours = ColoursOf(settings);
    platform.Music().Sound(600, 3);
    platform.Music().Sound(400, 3);
    platform::TextScreen& screen = platform.Text();
    screen.Color(0, 0);
    screen.Cls();
    int row = 1, column = 1;
    for (;;) {
        platform.Random().Reseed(boxColumn);
        // The 19 blanks match the length of kMessage; a longer message needs more.
        screen.PrintAt(row, column, 0, 0, std::string(19, ' '));
        do {
            row = platform::FloorInt(platform.Random().Draw() * 25.0f);
            column = platform::FloorInt(platform.Random().Draw() * 80.0f);
        } while (row < 1 || row > 25 || column < 1 || column > 60);
        screen.PrintAt(row, column, colours.fg, colours.bg, kMessage);
        WaitForNextSecond(platform);
        if (!platform.Keys().Poll().empty()) return;
    }
}

}  // namespace corvane::shell
