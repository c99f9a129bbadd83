/*
 * Paints the calendar's month sheet from two texts, the month shown and today's date.
 * ReadMonthText supplies the month's facts and DayPosition the cell of each day, so a day and the
 * box around it agree. The order of drawing matters: days come before today's box, the sheet frame
 * follows the box, and the legend comes last because the cursor must rest after its prompt.
 */
#include "corvane/clock_calendar/calendar_page.h"

#include <string>

#include "corvane/clock_calendar/month_rules.h"
#include "corvane/platform/graphics/cp437.h"

namespace corvane::clock_calendar {

using namespace corvane::platform::cp437;
namespace {

constexpr int kSheetColour = 15;
constexpr int kTodayColour = 13;
constexpr int kBlue = 1;

// Saturday starts at column 8 + 6 * 4 = 32 and its second digit ends at 33, just inside the right
// edge. The last week row is 15, which leaves row 16 for the bottom of today's box.
constexpr int kFrameLeft = 6;
constexpr int kFrameRight = 34;
constexpr int kFrameTop = 2;
constexpr int kFrameBottom = 17;

// string_view::substr throws when the start lies past the end, so a short text gives an empty
// piece instead.
std::string_view Part(std::string_view text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string_view{};
}

// The sheet shows today's month when its month and year characters are those of the date.
bool ShowsToday(std::string_view monthText, std::string_view today) {
    // Compares characters, not numbers: "12/26" matches "12-21-2026", but " 1/26" does not match
    // "01-05-2026". The century plays no part.
    return Part(monthText, 0, 2) == Part(today, 0, 2) && Part(monthText, 3, 2) == Part(today, 8, 2);
}

void WriteHeader(TextScreen& screen, const MonthSheet& sheet, std::string_view monthText) {
    // The year characters are copied as typed, so "02/9x" is headed "FEB 199x"; a month outside
    // 1-12 leaves the name empty.
    std::string header(sheet.name);
    header += " 19";
    header += monthText.substr(monthText.size() < 2 ? 0 : monthText.size() - 2);
    screen.PrintAt(1, 17, header);
    screen.PrintAt(3, 1, "      Sun Mon Tue Wed Thu Fri Sat");
}

void WriteDays(TextScreen& screen, const MonthSheet& sheet) {
    for (int day = 1; day <= sheet.days; ++day) {
        DayCell cell = DayPosition(sheet.firstWeekday, day);
        screen.Locate(cell.row, cell.column);
        screen.PrintTwoDigit(static_cast<float>(day));
    }
}

void FrameToday(TextScreen& screen, const MonthSheet& sheet, int day) {
    DayCell cell = DayPosition(sheet.firstWeekday, day);
    screen.Color(kTodayColour);
    // The digits and the closing bar follow the cursor, so the box is four columns wide: a day at
    // row 11, column 16 gets columns 15-18 and rows 10-12. On a Saturday its right edge falls on
    // column 34, where WriteFrame later draws over it.
    screen.PrintAt(cell.row, cell.column - 1, std::string(1, kDoubleVertical));
    screen.PrintTwoDigit(static_cast<float>(day));
    screen.Print(std::string(1, kDoubleVertical), false);
    const std::string bar(2, kDoubleHorizontal);
    screen.PrintAt(cell.row - 1, cell.column - 1, kDoubleTopLeft + bar + kDoubleTopRight);
    screen.PrintAt(cell.row + 1, cell.column - 1, kDoubleBottomLeft + bar + kDoubleBottomRight);
    // The sheet frame and legend are drawn after this and rely on the sheet colour being back.
    screen.Color(kSheetColour);
}

void WriteFrame(TextScreen& screen) {
    // 34 - 6 - 1 = 27 characters, which with the two corners span columns 6 to 34.
    const std::string line(kFrameRight - kFrameLeft - 1, kLineHorizontal);
    screen.PrintAt(kFrameTop, kFrameLeft, kCornerTopLeft + line + kCornerTopRight);
    const std::string side(1, kLineVertical);
    for (int row = kFrameTop + 1; row < kFrameBottom; ++row) {
        screen.PrintAt(row, kFrameLeft, side);
        screen.PrintAt(row, kFrameRight, side);
    }
    screen.PrintAt(kFrameBottom, kFrameLeft, kCornerBottomLeft + line + kCornerBottomRight);
}

void WriteLegend(TextScreen& screen) {
    screen.PrintAt(18, 15, "Press Key To");
    screen.PrintAt(20, 15, "C-Change Month");
    screen.PrintAt(21, 15, "E-End Program");
    screen.PrintAt(23, 15, "Which: ");
}

}  // namespace

std::string MonthTextOf(std::string_view today) {
    // "12-21-2026" becomes "12/26", the five-character form that ReadMonthText takes.
    std::string text(Part(today, 0, 2));
    text += '/';
    if (today.size() >= 2) text += today.substr(today.size() - 2);
    return text;
}

void DrawMonthSheet(TextScreen& screen, std::string_view monthText, std::string_view today) {
    screen.Color(kSheetColour, kBlue);
    screen.Border(kBlue);
    screen.Cls();
    MonthSheet sheet = ReadMonthText(monthText);
    WriteHeader(screen, sheet, monthText);
    WriteDays(screen, sheet);
    int day = LeadingNumber(Part(today, 3, 2));
    // LeadingNumber gives 0 for text without a number, and a sheet without a valid month has 0
    // days, so in both cases no box is drawn.
    if (ShowsToday(monthText, today) && day >= 1 && day <= sheet.days) {
        FrameToday(screen, sheet, day);
    }
    WriteFrame(screen);
    WriteLegend(screen);
}

void ClearForMonthPrompt(TextScreen& screen) {
    screen.Cls();
    for (int i = 0; i < 3; ++i) screen.Print("", true);
}

}  // namespace corvane::clock_calendar
