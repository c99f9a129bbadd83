#include "corvane/clock_calendar/month_rules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace corvane::clock_calendar {
namespace {

// Every month of 1900-1999 against the standard library's calendar: the first weekday and
// the number of days.
TEST(MonthRulesTest, EveryMonthOfThe1900sMatchesTheCivilCalendar) {
    using namespace std::chrono;
    for (int yy = 0; yy <= 99; ++yy) {
        for (int m = 1; m <= 12; ++m) {
            year_month ym{year{1900 + yy}, month{static_cast<unsigned>(m)}};
            unsigned sunday0 = weekday{sys_days{ym / 1}}.c_encoding();  // 0 = Sunday
            unsigned length = static_cast<unsigned>((ym / last).day());
            char text[8];
            std::snprintf(text, sizeof text, "%02d/%02d", m, yy);
            MonthSheet sheet = ReadMonthText(text);
            ASSERT_EQ(sheet.firstWeekday, static_cast<int>(sunday0) + 1) << text;
            ASSERT_EQ(sheet.days, static_cast<int>(length)) << text;
            ASSERT_EQ(IsLeapYear(yy), ym.year().is_leap()) << text;
        }
    }
}

TEST(MonthRulesTest, NamedMonthsStartInTheirColumns) {
    struct Case {
        const char* text;
        const char* name;
        int column;
        int days;
    };
    const Case cases[] = {
        {"01/96", "JAN", 12, 31},                            // Monday
        {"02/96", "FEB", 24, 29},                            // Thursday, leap year
        {"01/00", "JAN", 12, 31},                            // Monday; 1900 is no leap year
        {"02/00", "FEB", 24, 28}, {"12/26", "DEC", 20, 31},  // Wednesday
        {" 1/95", "JAN", 8, 31},   // a leading blank still reads as month 1
        {"03/02", "MAR", 32, 31},  // Saturday: six week rows
    };
    for (const Case& c : cases) {
        MonthSheet sheet = ReadMonthText(c.text);
        EXPECT_EQ(sheet.name, c.name) << c.text;
        EXPECT_EQ(DayPosition(sheet.firstWeekday, 1).column, c.column) << c.text;
        EXPECT_EQ(sheet.days, c.days) << c.text;
    }
    EXPECT_EQ(DayPosition(7, 31).row, 15);  // the sixth week row
    EXPECT_EQ(DayPosition(7, 31).column, 12);
    EXPECT_EQ(DayPosition(7, 2).row, 7);  // after Saturday the next week starts on Sunday
    EXPECT_EQ(DayPosition(7, 2).column, 8);
}

TEST(MonthRulesTest, LeadingNumberReadsWhatTheTextStartsWith) {
    struct Case {
        std::string text;
        int value;
    };
    const Case cases[] = {
        {"12", 12},
        {"01", 1},
        {" 1", 1},
        {"1 ", 1},
        {"1/", 1},
        {"1,", 1},
        {"-1", -1},
        {"+7", 7},
        {"- ", 0},
        {"  ", 0},
        {"ab", 0},
        {"a1", 0},
        {".5", 0},
        {"", 0},
        {"99", 99},
        {"2026", 2026},
        {"\xFF\xFF", 0},
        {std::string("\0"
                     "1",
                     2),
         0},
    };
    for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// A month part outside 1-12 (zero, above 12, negative, not a number) shows no name and no
// days; the weekday stays in 1-7 whatever the year part holds.
TEST(MonthRulesTest, MonthPartsOutsideTheTablesGiveNoNameAndNoDays) {
    for (const char* text : {"00/95", "13/95", "99/99", "-1/95", "-9/95", "ab/95", "/////",
                             "\xFF\xFF/\xFF\xFF", "     "}) {
        MonthSheet sheet = ReadMonthText(text);
        EXPECT_TRUE(sheet.name.empty()) << text;
        EXPECT_EQ(sheet.days, 0) << text;
        EXPECT_GE(sheet.firstWeekday, 1) << text;
        EXPECT_LE(sheet.firstWeekday, 7) << text;
    }
    for (int yy = -9; yy <= 99; ++yy) {
        for (int m = -9; m <= 99; ++m) {
            int w = FirstWeekday(m, yy);
            ASSERT_TRUE(w >= 1 && w <= 7) << m << "/" << yy;
        }
    }
}

TEST(MonthRulesTest, NegativeYearPartsStillDrawEveryDayInsideTheWeekColumns) {
    MonthSheet sheet = ReadMonthText("01/-5");
    EXPECT_EQ(sheet.name, "JAN");
    EXPECT_EQ(sheet.year, -5);
    for (int day = 1; day <= sheet.days; ++day) {
        DayCell cell = DayPosition(sheet.firstWeekday, day);
        EXPECT_GE(cell.column, 8);
        EXPECT_LE(cell.column, 32);
        EXPECT_LE(cell.row, 15);
    }
}

}  // namespace
}  // namespace corvane::clock_calendar
