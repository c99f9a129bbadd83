// The month arithmetic of the calendar: reading the "MM/YY" month text, the weekday of a
// month's first day in the 1900s, month names and lengths, and the screen cell of each day.
// Pure functions, so every rule can be checked on its own.
#pragma once

#include <string_view>

namespace corvane::clock_calendar {

// The value a short text starts with: blanks are skipped, then an optional sign and the
// digits up to the first other character. Text that does not start that way reads as 0.
int LeadingNumber(std::string_view text);

// yy stands for 1900 + yy; every multiple of 4 is a leap year except yy = 0 (1900).
bool IsLeapYear(int yy);

// Weekday of the first day of month `month` (1-12) of 19yy: 1 = Sunday ... 7 = Saturday.
int FirstWeekday(int month, int yy);

// What the calendar shows for one month text.
struct MonthSheet {
    int month = 0;          // the month part's value
    int year = 0;           // the year part's value (yy)
    std::string_view name;  // "JAN" ... "DEC"; empty when the month is not 1-12
    int days = 0;           // 28-31; 0 when the month is not 1-12
    int firstWeekday = 1;   // 1-7, Sunday first
};

// Reads a five-character month text "MM/YY": the month from characters 1-2, the year from
// characters 4-5. A month part outside 1-12 gives an empty name and no days.
MonthSheet ReadMonthText(std::string_view monthText);

struct DayCell {
    int row;
    int column;
};

// Where day `day` (1-31) stands when the first day falls on `firstWeekday` (1-7): weeks on
// rows 5, 7, ... 15, Sunday at column 8, a step of 4 columns per day.
DayCell DayPosition(int firstWeekday, int day);

}  // namespace corvane::clock_calendar
