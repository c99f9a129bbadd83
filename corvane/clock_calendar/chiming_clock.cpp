#include "corvane/clock_calendar/chiming_clock.h"

#include <array>
#include <string>
#include <string_view>

#include "corvane/clock_calendar/clock_chime.h"
#include "corvane/clock_calendar/clock_date_line.h"
#include "corvane/clock_calendar/clock_glyphs.h"
#include "corvane/clock_calendar/month_rules.h"

namespace corvane::clock_calendar {
namespace {

using corvane::platform::TextScreen;

constexpr int kGlyphTop = 10;
constexpr int kDateRow = 22;
constexpr int kDateColumn = 29;
constexpr int kFirstColon = 26;
constexpr int kSecondColon = 54;
constexpr int kPositions = 6;
// Hour tens and units, minute tens and units, second tens and units.
constexpr std::array<int, kPositions> kDigitColumns = {5, 14, 32, 42, 60, 70};
constexpr std::array<int, kPositions> kTimeIndex = {0, 1, 3, 4, 6, 7};  // in "hh:mm:ss"
constexpr int kNoDigit = -1;
constexpr float kHighTick = 5000.0f;
constexpr float kLowTick = 2000.0f;
// Between two passes the loop rests this long: a new second and a key are still noticed
// within 10 ms, and the window or terminal is not kept busy a thousand times a second.
constexpr double kPassRest = 0.01;

struct ClockState {
    std::array<int, kPositions> shown = {kNoDigit, kNoDigit, kNoDigit,
                                         kNoDigit, kNoDigit, kNoDigit};
    int secondUnits = kNoDigit;  // the seconds' units digit last shown
    std::string dateDay;         // the day characters in the date line
    int toneToggle = 0;
    int tickCounter = 0;
    bool armed = false;
    ChimeQueue chime;
};

void WriteGlyph(TextScreen& screen, const Glyph& glyph, int column) {
    for (int row = 0; row < kGlyphRows; ++row) {
        screen.PrintAt(kGlyphTop + row, column, glyph[row]);
    }
}

void WriteDateLine(TextScreen& screen, ClockState& state, std::string_view date) {
    screen.PrintAt(kDateRow, kDateColumn, DateLine(date));
    state.dateDay = std::string(date.substr(3, 2));
}

void WriteTitles(TextScreen& screen) {
    screen.PrintAt(2, 19, " - 24   HOUR   CHIMING   DIGITAL   CLOCK - ");
    screen.PrintAt(4, 19, "          DIGITAL  CLOCK   1 . 1 0  ");
}

void Tick(Platform& platform, ClockState& state) {
    if (state.tickCounter < 0) {
        ++state.tickCounter;
        return;
    }
    platform.Music().Sound(state.toneToggle == 0 ? kHighTick : kLowTick, 1);
    state.toneToggle = 1 - state.toneToggle;
}

// Redraws the positions whose digit changed; each colon follows the units digit before it.
void ShowDigits(TextScreen& screen, ClockState& state, std::string_view time) {
    for (int i = 0; i < kPositions; ++i) {
        int digit = time[kTimeIndex[i]] - '0';
        if (digit == state.shown[i]) continue;
        WriteGlyph(screen, DigitGlyph(digit), kDigitColumns[i]);
        state.shown[i] = digit;
        if (i == 1) WriteGlyph(screen, ColonGlyph(), kFirstColon);
        if (i == 3) WriteGlyph(screen, ColonGlyph(), kSecondColon);
    }
}

void StartChime(ClockState& state, int minute, int hour) {
    Chime chime = ChimeFor(minute, hour);
    state.chime.Add(chime.music);
    state.tickCounter = chime.tickCounter;
    state.toneToggle = 0;
    state.armed = false;
}

void NewSecond(Platform& platform, ClockState& state, std::string_view time,
               std::string_view date) {
    Tick(platform, state);
    TextScreen& screen = platform.Text();
    if (date.substr(3, 2) != state.dateDay) WriteDateLine(screen, state, date);
    ShowDigits(screen, state, time);
    state.secondUnits = time[7] - '0';
}

}  // namespace

void RunChimingClock(Platform& platform) {
    TextScreen& screen = platform.Text();
    screen.SetMode(80);
    screen.Color(7, 1);
    screen.ShowCursor(false);
    screen.Cls();
    WriteTitles(screen);
    ClockState state;
    WriteDateLine(screen, state, platform.Clock().Date());
    for (;;) {
        // The time first: a date read after it is never older than the time.
        std::string time = platform.Clock().Time();
        std::string date = platform.Clock().Date();
        if (!platform.Keys().Poll().empty()) break;
        int minute = LeadingNumber(std::string_view(time).substr(3, 2));
        int hour = LeadingNumber(std::string_view(time).substr(0, 2));
        if (state.armed && ChimesAt(minute)) StartChime(state, minute, hour);
        if (ArmsChime(minute)) state.armed = true;
        state.chime.Feed(platform.Music());
        if (time[7] - '0' != state.secondUnits) NewSecond(platform, state, time, date);
        platform.Clock().Pause(kPassRest);
    }
}

}  // namespace corvane::clock_calendar
