// The calendar's two screens in the 40-column text mode: the framed month sheet with today's
// day marked and the key legend, and the prompt that asks for another month.
#pragma once

#include <string>
#include <string_view>

#include "corvane/platform/text_screen.h"

namespace corvane::clock_calendar {

using corvane::platform::TextScreen;

// Clears the screen and draws the month of `monthText` ("MM/YY"). The day of `today`
// ("mm-dd-yyyy") is framed when the sheet shows today's month and year. Leaves the cursor
// after "Which: ".
void DrawMonthSheet(TextScreen& screen, std::string_view monthText, std::string_view today);

// The month text the calendar opens on: the month of `today` ("mm-dd-yyyy"), "/", and the
// last two characters of the date.
std::string MonthTextOf(std::string_view today);

// Clears the screen and leaves the cursor at row 4, column 1, where the month prompt goes.
void ClearForMonthPrompt(TextScreen& screen);

inline constexpr std::string_view kMonthPrompt = "  Enter Month/Year Please MM/YY: ";
inline constexpr std::string_view kRefusal = "Invalid date entry, try again!";

}  // namespace corvane::clock_calendar
