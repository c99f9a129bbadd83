/*
 * Builds the clock's date line by cutting the date text at fixed positions, reading the pieces as
 * numbers to pick the weekday and month names, and copying the day and year characters unchanged.
 * Short or non-numeric text still gives a line, because both name lookups fall back to their first
 * entry.
 */
#include "corvane/clock_calendar/clock_date_line.h"

#include <array>

#include "corvane/clock_calendar/month_rules.h"

namespace corvane::clock_calendar {
namespace {

constexpr std::array<std::string_view, 7> kDayNames = {
    "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

std::string_view Part(std::string_view text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string_view{};
}

std::string_view MonthName(int month) {
    return month >= 2 && month <= 12 ? kMonthNames[month - 1] : kMonthNames[0];
}

}  // namespace

int WeekdayNumber(int month, int day, int year) {
    // January and February count as months 13 and 14 of the year before, so a leap day comes last
    // in the counted year.
    if (month == 1 || month == 2) {
        year -= 1;
        month += 12;
    }
    // 12-21-2026 gives 506 + 5 + 7 - 20 + 24 + 21 + 2026 + 2 = 2571, and 2571 % 7 = 2, Monday.
    int h = year / 4 + year / 400 + (3 * month + 3) / 5 - year / 100 + 2 * month + day + year + 2;
    int r = h % 7;
    if (r == 0 || r == 1) r += 7;
    return r;
}

std::string DateLine(std::string_view date) {
    int month = LeadingNumber(Part(date, 0, 2));
    int day = LeadingNumber(Part(date, 3, 2));
    int year = LeadingNumber(Part(date, 6, 4));
    int weekday = WeekdayNumber(month, day, year);
    std::string line(weekday >= 2 && weekday <= 8 ? kDayNames[weekday - 2] : kDayNames[0]);
    line += ", ";
    line += MonthName(month);
    line += ' ';
    line += Part(date, 3, 2);
    line += ", ";
    line += Part(date, 6, 4);
    line += "     ";
    return line;
}

}  // namespace corvane::clock_calendar
