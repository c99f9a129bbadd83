// Reading the text screen back in the calendar and clock tests.
#pragma once

#include <string>

#include "corvane/platform/text_screen.h"

namespace corvane::clock_calendar {

// Characters of `row` from `first` to `last` (1-based, inclusive; 0 means the last column).
inline std::string RowText(const corvane::platform::TextScreen& screen, int row, int first = 1,
                           int last = 0) {
    if (last == 0) last = screen.Columns();
    std::string text;
    for (int c = first; c <= last; ++c) text += static_cast<char>(screen.Cell(row, c).character);
    return text;
}

}  // namespace corvane::clock_calendar
