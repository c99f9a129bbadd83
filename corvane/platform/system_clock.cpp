/*
 * Turns the front end's clock into calendar fields, texts and tick-stepped seconds, and builds
 * waits from its sleeps. The date conversions go through a day count in which years start on March
 * 1 and repeat in 400-year eras. Dates and times read LocalSeconds(), while TimedWait measures its
 * deadline with Seconds() and pumps keys before and after sleeping.
 */
#include "corvane/platform/system_clock.h"

#include <cmath>
#include <cstdio>

#include "corvane/platform/front_end.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/numeric.h"

namespace corvane::platform {

namespace {

constexpr double SecondsPerDay = 86400.0;
constexpr double KeyWaitSlice = 1.0;  // longest single sleep of a wait for a key only

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long DaysFromCivil(int year, int month, int day) {
    // January and February count as the end of the previous year, which puts the leap day last.
    int y = year - (month <= 2 ? 1 : 0);
    // Integer division truncates toward zero, so negative years are shifted first: -1 belongs to
    // era -1, not 0.
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& year, int& month, int& day) {
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    // The corrections take out leap days, so the era's last day, 146096, still gives year 399.
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

double SecondsSinceMidnight(double localSeconds) {
    return localSeconds - std::floor(localSeconds / SecondsPerDay) * SecondsPerDay;
}

}  // namespace

CivilTime ToCivilTime(double localSeconds) {
    // Rounding down also holds before 1970: -0.5 becomes -1, which is 23:59:59 on 1969-12-31.
    double whole = std::floor(localSeconds);
    long days = static_cast<long>(std::floor(whole / SecondsPerDay));
    long inDay = static_cast<long>(whole - static_cast<double>(days) * SecondsPerDay);
    CivilTime t{};
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    return t;
}

double FromCivilTime(const CivilTime& t) {
    double days = static_cast<double>(DaysFromCivil(t.year, t.month, t.day));
    return days * SecondsPerDay + t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

SystemClock::SystemClock(FrontEnd& frontEnd, KeyInput& keys) : frontEnd_(frontEnd), keys_(keys) {}

std::string SystemClock::Date() {
    CivilTime t = ToCivilTime(frontEnd_.LocalSeconds());
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month, t.day, t.year);
    return text;
}

std::string SystemClock::Time() {
    CivilTime t = ToCivilTime(frontEnd_.LocalSeconds());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

float SystemClock::Timer() {
    // Cuts to whole ticks: 1.0 s after midnight is 18 ticks, reported as about 0.989.
    double ticks = std::floor(SecondsSinceMidnight(frontEnd_.LocalSeconds()) * TicksPerSecond);
    return static_cast<float>(ticks / TicksPerSecond);
}

void SystemClock::TimedWait(float seconds) {
    KeyBuffer& buffer = keys_.Buffer();
    // Pumping before the count makes keys typed before the call part of the baseline, so they
    // cannot end the wait.
    frontEnd_.PumpKeys(buffer);
    std::size_t waiting = buffer.Size();
    int whole = RoundHalfEven(seconds);
    // A request of 0.5 rounds half-even to 0 and so waits for a key alone.
    bool forever = whole <= 0;
    double end = frontEnd_.Seconds() + whole;
    frontEnd_.Present();
    for (;;) {
        double left = forever ? KeyWaitSlice : end - frontEnd_.Seconds();
        if (left <= 0) return;
        // The sleep may end early for a key, so the time left is worked out again on each pass.
        frontEnd_.Sleep(left, true);
        frontEnd_.PumpKeys(buffer);
        if (buffer.Size() > waiting) return;
    }
}

void SystemClock::Pause(double seconds) {
    frontEnd_.Sleep(seconds, false);
}

void SystemClock::CountingDelay(double counts) {
    Pause(counts * SecondsPerCount);
}

}  // namespace corvane::platform
