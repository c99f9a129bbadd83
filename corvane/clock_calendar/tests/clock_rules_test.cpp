/*
 * Checks the weekday rule and the finished date line separately: the rule against the chrono
 * calendar over two centuries, the line against fixed texts that include the trailing blanks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "corvane/clock_calendar/clock_date_line.h"

namespace corvane::clock_calendar {
namespace {

// The integer weekday rule against the standard library for every day of 1900-2099.
TEST(ClockDateLineTest, WeekdayRuleMatchesTheCivilCalendar) {
    using namespace std::chrono;
    // The range holds both century cases, 1900 without a leap day and 2000 with one.
    for (sys_days d = sys_days{1900y / January / 1}; d <= sys_days{2099y / December / 31};
         d += days{1}) {
        year_month_day ymd{d};
        int expected = static_cast<int>(weekday{d}.iso_encoding()) + 1;  // Monday 2, Sunday 8
        // ASSERT stops at the first wrong day, so a broken rule does not report thousands of
        // failures.
        ASSERT_EQ(WeekdayNumber(static_cast<unsigned>(ymd.month()),
                                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year())),
                  expected);
    }
}

TEST(ClockDateLineTest, LineNamesTheDayAndTheMonthWithFiveBlanksAfter) {
    struct Case {
        const char* date;
        const char* line;
    };
    // The January dates take the previous-year branch, and days such as 01 show that leading zeros
    // survive.
    const Case cases[] = {
        {"12-21-2026", "MONDAY, DECEMBER 21, 2026     "},
        {"01-01-2027", "FRIDAY, JANUARY 01, 2027     "},
        {"02-29-2000", "TUESDAY, FEBRUARY 29, 2000     "},
        {"09-30-2026", "WEDNESDAY, SEPTEMBER 30, 2026     "},
        {"03-01-1900", "THURSDAY, MARCH 01, 1900     "},
        {"07-04-1999", "SUNDAY, JULY 04, 1999     "},
    };
    for (const Case& c : cases) EXPECT_EQ(DateLine(c.date), c.line);
}

}  // namespace
}  // namespace corvane::clock_calendar
