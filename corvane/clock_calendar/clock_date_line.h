// The clock's date line in words ("MONDAY, DECEMBER 21, 2026") and the integer weekday rule
// behind it, over the system date text "mm-dd-yyyy".
#pragma once

#include <string>
#include <string_view>

namespace corvane::clock_calendar {

// The weekday number of a date: 2 = Monday, 3 = Tuesday ... 7 = Saturday, 8 = Sunday.
int WeekdayNumber(int month, int day, int year);

// The day name, ", ", the month name, a blank, the two day characters, ", ", the four year
// characters and five blanks (the blanks wipe a longer line written before).
std::string DateLine(std::string_view date);

}  // namespace corvane::clock_calendar
