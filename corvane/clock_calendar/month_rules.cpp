/*
 * Reads a month text into its number, name, length and first weekday, and turns a weekday and day
 * into a screen cell. The number parser feeds the weekday rule and the tables, and it can return
 * negative or oversized values, so month lookups are range-checked first.
 */
#include "corvane/clock_calendar/month_rules.h"

#include <array>

namespace corvane::clock_calendar {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<int, 12> kMonthKeys = {1, 4, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6};
constexpr int kOtherMonthKey = 6;

bool IsMonth(int month) {
    return month >= 1 && month <= 12;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') sign = -1;
        ++i;
    }
    int value = 0;
    // The bound is tested before each digit, so a long digit run stops at 999999 at most and
    // cannot overflow.
    for (; i < text.size() && IsDigit(text[i]) && value < 100000; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return sign * value;
}

bool IsLeapYear(int yy) {
    return yy % 4 == 0 && yy != 0;
}

int FirstWeekday(int month, int yy) {
    int key = IsMonth(month) ? kMonthKeys[month - 1] : kOtherMonthKey;
    // For 12/26 this is 2 + 2 + 0 + 1 + 6 = 11, which the loop below brings to 4, Wednesday.
    int w = yy / 12 + yy % 12 + (yy % 12) / 4 + 1 + key;
    // The sum already includes the leap day of yy, which has not happened yet in January and
    // February.
    if ((month == 1 || month == 2) && IsLeapYear(yy)) --w;
    while (w > 7) w -= 7;
    // A negative year part would put the first day left of Sunday, off the screen.
    while (w < 1) w += 7;
    return w;
}

MonthSheet ReadMonthText(std::string_view monthText) {
    MonthSheet sheet;
    sheet.month = LeadingNumber(monthText.substr(0, 2));
    // substr throws when its start lies past the end, so a text too short to hold a year part
    // reads as year 0.
    sheet.year = monthText.size() > 3 ? LeadingNumber(monthText.substr(3, 2)) : 0;
    sheet.firstWeekday = FirstWeekday(sheet.month, sheet.year);
    if (IsMonth(sheet.month)) {
        sheet.name = kMonthNames[sheet.month - 1];
        sheet.days = kMonthLengths[sheet.month - 1];
        if (sheet.month == 2 && IsLeapYear(sheet.year)) sheet.days = 29;
    }
    return sheet;
}

DayCell DayPosition(int firstWeekday, int day) {
    // Zero-based cell counted from the first Sunday: weekday 7 and day 2 give 7, so row 7, column
    // 8.
    int index = firstWeekday - 1 + day - 1;
    return DayCell{5 + 2 * (index / 7), 8 + 4 * (index % 7)};
}

}  // namespace corvane::clock_calendar
