// The DOS forms of times and dates: shown as "17:07:00.00" and "Mon 12-21-2026", typed as
// "5:07p", "17:07:30.5", "12-21-26" or "12/21/2026".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "corvane/platform/command_shell/shell_host.h"

namespace corvane::command_shell {

std::string TimeText(const ShellDateTime& when);  // "17:07:00.00"
std::string DateText(const ShellDateTime& when);  // "Mon 12-21-2026"

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0, centisecond = 0;
};
struct CalendarDate {
    int year = 0, month = 0, day = 0;
};

// hh[:mm[:ss[.cc]]] with an optional a/p (am/pm); nothing when it is not a valid time.
std::optional<TimeOfDay> ParseTime(std::string_view text);

// mm-dd-yy or mm-dd-yyyy (separators - / .), years 1980-2099; two-digit years 80-99 are
// 19xx, 00-79 are 20xx; nothing when it is not a valid date.
std::optional<CalendarDate> ParseDate(std::string_view text);

// 0 = Sunday.
int DayOfWeek(int year, int month, int day);

}  // namespace corvane::command_shell
