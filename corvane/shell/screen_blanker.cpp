#include "corvane/shell/screen_blanker.h"

#include <string>

#include "corvane/platform/numeric.h"
#include "corvane/platform/platform.h"
#include "corvane/shell/write_at.h"

namespace corvane {
namespace {

constexpr const char* kMessage = "...Press Any Key...";

// Seconds' last digit of the clock's "hh:mm:ss".
char SecondsDigit(SystemClock& clock) {
    std::string time = clock.Time();
    return time.size() >= 8 ? time[7] : '0';
}

void WaitForNextSecond(Platform& platform) {
    char digit = SecondsDigit(platform.Clock());
    while (SecondsDigit(platform.Clock()) == digit) platform.Front().Sleep(0.01, false);
}

}  // namespace

void BlankScreen(Platform& platform, const MenuSettings& settings, int box_column) {
    PaintColours colours = ColoursOf(settings);
    platform.Music().Sound(600, 3);
    platform.Music().Sound(400, 3);
    TextScreen& screen = platform.Text();
    screen.Color(0, 0);
    screen.Cls();
    int row = 1, column = 1;
    for (;;) {
        platform.Random().Reseed(box_column);
        WriteAt(screen, row, column, 0, 0, std::string(19, ' '));
        do {
            row = FloorInt(platform.Random().Draw() * 25.0f);
            column = FloorInt(platform.Random().Draw() * 80.0f);
        } while (row < 1 || row > 25 || column < 1 || column > 60);
        WriteAt(screen, row, column, colours.fg, colours.bg, kMessage);
        WaitForNextSecond(platform);
        if (!platform.Keys().Poll().empty()) return;
    }
}

}  // namespace corvane
