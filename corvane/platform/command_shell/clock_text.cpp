/*
 * Converts between clock values and the text the user sees or types. Both parsers trim the text,
 * have numbers() cut it into integer fields and then check the ranges, so a caller gets a complete
 * valid value or nothing. ParseTime first strips an am/pm mark, and ParseDate settles the century
 * by the number of year digits typed. DateText takes its day name from DayOfWeek.
 */
#include "corvane/platform/command_shell/clock_text.h"

#include <cctype>
#include <vector>

#include "corvane/platform/command_shell/command_line.h"
#include "corvane/platform/command_shell/text_format.h"

namespace corvane::command_shell {
namespace {

// Splits "12:07:30" into numbers at any of `separators`; each field 1 to `maxDigits`
// digits, at least one field. Nothing when anything else is in the text.
std::optional<std::vector<int>> numbers(std::string_view text, std::string_view separators,
                                        size_t maxDigits) {
    std::vector<int> fields;
    std::string digits;
    // Runs one step past the end, so that the end of the text closes the last field just as a
    // separator does. Empty text and a doubled or trailing separator meet an empty `digits` and
    // are rejected.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            digits += text[i];
            if (digits.size() > maxDigits) return std::nullopt;
            continue;
        }
        if (i < text.size() && separators.find(text[i]) == std::string_view::npos)
            return std::nullopt;
        if (digits.empty()) return std::nullopt;
        // std::stoi cannot overflow here: `digits` holds at most `maxDigits` digits, and the
        // callers pass 2 or 4.
        fields.push_back(std::stoi(digits));
        digits.clear();
    }
    return fields;
}

bool LeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// Takes a trailing a, p, am or pm off `text`; returns 'a', 'p' or 0.
char TakeMeridiem(std::string& text) {
    std::string lower = ToLower(text);
    char mark = 0;
    for (std::string_view suffix : {"am", "pm", "a", "p"}) {
        // The text must be longer than the suffix, so a bare "pm" keeps its letters and then fails
        // in numbers().
        if (lower.size() > suffix.size() &&
            lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0) {
            mark = suffix[0];
            text = Trim(text.substr(0, text.size() - suffix.size()));
            break;
        }
    }
    return mark;
}

}  // namespace

std::string TimeText(const ShellDateTime& when) {
    return TwoDigits(when.hour) + ":" + TwoDigits(when.minute) + ":" + TwoDigits(when.second) +
           "." + TwoDigits(when.centisecond);
}

std::string DateText(const ShellDateTime& when) {
    static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return std::string(kDays[DayOfWeek(when.year, when.month, when.day)]) + " " +
           TwoDigits(when.month) + "-" + TwoDigits(when.day) + "-" + std::to_string(when.year);
}

std::optional<TimeOfDay> ParseTime(std::string_view text) {
    std::string clock = Trim(text);
    char mark = TakeMeridiem(clock);
    std::string whole = clock, fraction;
    size_t point = clock.find_first_of(".,");
    if (point != std::string::npos) {
        whole = clock.substr(0, point);
        fraction = clock.substr(point + 1);
    }
    auto fields = numbers(whole, ":", 2);
    if (!fields || fields->size() > 3) return std::nullopt;
    if (!fraction.empty() && fields->size() != 3) return std::nullopt;
    TimeOfDay time;
    time.hour = (*fields)[0];
    time.minute = fields->size() > 1 ? (*fields)[1] : 0;
    time.second = fields->size() > 2 ? (*fields)[2] : 0;
    if (point != std::string::npos) {
        // With no separators allowed, an empty fraction as in "17:07:30." fails here.
        auto hundredths = numbers(fraction, "", 2);
        if (!hundredths) return std::nullopt;
        // A single digit means tenths: ".5" is 50 hundredths, ".05" is 5.
        time.centisecond = fraction.size() == 1 ? (*hundredths)[0] * 10 : (*hundredths)[0];
    }
    if (mark) {
        if (time.hour < 1 || time.hour > 12) return std::nullopt;
        // Hour 12 wraps to 0 before the afternoon offset is added: 12a gives 0, 12p gives 12, 5p
        // gives 17.
        time.hour = time.hour % 12 + (mark == 'p' ? 12 : 0);
    }
    if (time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
    return time;
}

std::optional<CalendarDate> ParseDate(std::string_view text) {
    std::string typed = Trim(text);
    auto fields = numbers(typed, "-/.", 4);
    if (!fields || fields->size() != 3) return std::nullopt;
    CalendarDate date{(*fields)[2], (*fields)[0], (*fields)[1]};
    // Counted in the text because the number alone cannot tell "26" from "0026". For "12-21-26" it
    // is 8 - 5 - 1 = 2, so 26 becomes 2026.
    size_t yearDigits = typed.size() - typed.find_last_of("-/.") - 1;
    if (yearDigits == 2)
        date.year += date.year >= 80 ? 1900 : 2000;
    else if (yearDigits != 4)
        return std::nullopt;
    if (date.year < 1980 || date.year > 2099 || date.month < 1 || date.month > 12)
        return std::nullopt;
    // The month must be checked before this, as DaysInMonth uses it as a table index.
    if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
    return date;
}

int DayOfWeek(int year, int month, int day) {
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts a leap day at the end of the
    // counted year. For 2026-12-21 the sum is 2026 + 506 - 20 + 5 + 4 + 21 = 2542, and 2542 % 7 =
    // 1, a Monday.
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

}  // namespace corvane::command_shell
