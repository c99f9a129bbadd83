/*
 * Paints the menu screen as strings of code page 437 characters, each placed by row and column.
 * PaintScreen comes first, since the other methods draw over parts of what it paints. OpenPulldown
 * erases the old box and returns the measures of the new one, which the caller keeps for MarkItem
 * and for the next OpenPulldown. The painter does not remember what is marked: the caller names
 * the old item or title, which is rewritten in normal colours before the new one is highlighted.
 */
#include "corvane/shell/menu_painting.h"

#include <algorithm>
#include <cstdlib>

#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/text_screen.h"
#include "corvane/shell/page_store.h"
#include "corvane/shell/pulldown_geometry.h"

namespace corvane::shell {

using namespace corvane::platform::cp437;
namespace {

constexpr const char* kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr int kNoticeTop = 18;
constexpr int kStatusRow = 25;

// Digits of a fixed-position field of a clock text as a number; 0 when absent.
int FieldOf(const std::string& text, size_t start) {
    // A text that is too short gives 0, and so does a field without digits, through atoi.
    if (text.size() < start + 2) return 0;
    return std::atoi(text.substr(start, 2).c_str());
}

std::string FieldText(const std::string& text, size_t start) {
    return text.size() < start + 2 ? std::string("00") : text.substr(start, 2);
}

}  // namespace

std::string DateText(const std::string& date) {
    // The clamp keeps the index inside kMonthNames even when the month is absent. For "03-07-1994"
    // the offset is 3 * (3 - 1) = 6, and the text between the pointers is "Mar 07,94".
    int month = std::clamp(FieldOf(date, 0), 1, 12);
    std::string text(1, kPointerRight);
    text += std::string(kMonthNames + 3 * (month - 1), 3);
    text += ' ' + FieldText(date, 3) + ',' + FieldText(date, 8);
    text += kPointerLeft;
    return text;
}

std::string TimeText(const std::string& time) {
    int hour = FieldOf(time, 0);
    const char* suffix = "Am";
    if (hour > 12) {
        hour -= 12;
        suffix = "Pm";
    }
    std::string text(1, kPointerRight);
    // A one-digit hour gets a leading blank, so the text keeps its length and covers the one
    // painted before it: "15:04:09" becomes " 3:04 Pm" between the pointers.
    text += (hour < 10 ? " " : "") + std::to_string(hour);
    text += ':' + FieldText(time, 3) + ' ' + suffix;
    text += kPointerLeft;
    return text;
}

// Colours and background character are worked out once here, so a change to them needs a new
// painter. The screen, settings and labels are held by reference and must outlive it.
MenuPainter::MenuPainter(platform::TextScreen& screen, const MenuSettings& settings,
                         const MenuLabels& labels)
    : screen_(screen),
      settings_(settings),
      labels_(labels),
      colours_(ColoursOf(settings)),
      fill_(1, static_cast<char>(settings.backGroundChar)) {}

void MenuPainter::PaintScreen(const std::string& title) {
    const int fg = colours_.fg, bg = colours_.bg;
    std::string rowOfFill(80, fill_[0]);
    for (int row = 1; row <= 25; ++row) screen_.PrintAt(row, 1, fg, bg, rowOfFill);

    std::string doubleLine(78, kDoubleHorizontal);
    screen_.PrintAt(kNoticeTop, 1, 15, 1, kDoubleTopLeft + doubleLine + kDoubleTopRight);
    for (int line = 0; line < 2; ++line) {
        screen_.PrintAt(kNoticeTop + 1 + line, 1, 15, 1,
                        kDoubleVertical + std::string(kNoticeLines[line]) + kDoubleVertical);
    }
    screen_.PrintAt(kNoticeTop + 3, 1, 15, 1, kDoubleBottomLeft + doubleLine + kDoubleBottomRight);

    screen_.PrintAt(kStatusRow, 1, bg, fg, std::string(80, ' '));

    screen_.PrintAt(Row(1), 3, fg, bg, kCornerTopLeft + CentredTitleRun(title) + kCornerTopRight);
    // Black on black in column 2 is the bar's shadow, just left of its border.
    screen_.PrintAt(Row(2), 2, 0, 0, " ");
    screen_.PrintAt(Row(2), 3, fg, bg, kLineVertical + std::string(75, ' ') + kLineVertical);
    std::string titles;
    for (int menu = 0; menu < labels_.MenuCount(); ++menu) titles += labels_.At(kTitleRow, menu);
    // The bar has 75 columns between its borders, so the row of titles is cut to that length.
    screen_.PrintAt(Row(2), kFirstTitleColumn, fg, bg, titles.substr(0, 75));
    screen_.PrintAt(Row(3), 2, 0, 0, " ");
    screen_.PrintAt(Row(3), 3, fg, bg,
                    kCornerBottomLeft + std::string(75, kLineHorizontal) + kCornerBottomRight);
}

PulldownBox MenuPainter::OpenPulldown(const PulldownBox& previous, int menu) {
    const int fg = colours_.fg, bg = colours_.bg;
    // A box takes width + 6 columns: two borders, the number with its dot and blank, the label and
    // a closing blank. The shadow column on its left makes width + 7.
    std::string erase(previous.width + 7, fill_[0]);
    // Offsets 5 to items + 6 take in the items, the bottom border and the shadow below it. The old
    // top border, at offset 4, goes when the bar's shadow is repainted next.
    for (int offset = 5; offset <= previous.items + 6; ++offset) {
        screen_.PrintAt(Row(offset), previous.column - 1, fg, bg, erase);
    }

    screen_.PrintAt(Row(4), 1, fg, bg, fill_);
    screen_.PrintAt(Row(4), 2, 0, 0, std::string(77, ' '));
    screen_.PrintAt(Row(4), 79, fg, bg, fill_ + fill_);

    PulldownBox box;
    box.items = labels_.ItemCount(menu);
    box.width = labels_.BoxWidth(menu);
    int titleColumn = TitleColumn(labels_, menu);
    box.column = BoxColumn(titleColumn, box.width);
    if (box.items == 0) return box;

    int titleLength = static_cast<int>(labels_.At(kTitleRow, menu).size());
    screen_.PrintAt(Row(4), box.column, fg, bg,
                    TopBorder(box.column, box.width, titleColumn, titleLength));
    for (int item = 1; item <= box.items; ++item) {
        std::string line = kLineVertical + std::to_string(item) + ". " + labels_.At(item, menu);
        line.resize(box.width + 5, ' ');
        line += kLineVertical;
        screen_.PrintAt(Row(4 + item), box.column - 1, 0, 0, " ");
        screen_.PrintAt(Row(4 + item), box.column, fg, bg, line);
    }
    screen_.PrintAt(Row(box.items + 5), box.column - 1, 0, 0, " ");
    screen_.PrintAt(
        Row(box.items + 5), box.column, fg, bg,
        kCornerBottomLeft + std::string(box.width + 4, kLineHorizontal) + kCornerBottomRight);
    screen_.PrintAt(Row(box.items + 6), box.column - 1, 0, 0, std::string(box.width + 6, ' '));
    return box;
}

void MenuPainter::WriteItem(const PulldownBox& box, int menu, int item, int fg, int bg) {
    // Starting one column inside the box leaves the border in its own colours when the item is
    // highlighted.
    screen_.PrintAt(Row(4 + item), box.column + 1, fg, bg,
                    std::to_string(item) + ". " + labels_.At(item, menu));
}

int MenuPainter::MarkItem(const PulldownBox& box, int menu, int shown, int current) {
    // Stepping past either end comes round: with nine items, 10 becomes 1 and 0 becomes 9.
    if (current > box.items) current = 1;
    if (current < 1) current = box.items;
    // This comes before the highlight because both may be the same item, which the other order
    // would leave unmarked. A `shown` of 0 means there is nothing to restore.
    if (shown >= 1 && shown <= box.items) WriteItem(box, menu, shown, colours_.fg, colours_.bg);
    WriteItem(box, menu, current, colours_.hl, colours_.fg);
    return current;
}

void MenuPainter::MarkTitle(int previous, int current) {
    screen_.PrintAt(Row(2), TitleColumn(labels_, previous), colours_.fg, colours_.bg,
                    labels_.At(kTitleRow, previous));
    screen_.PrintAt(Row(2), TitleColumn(labels_, current), colours_.hl, colours_.fg,
                    labels_.At(kTitleRow, current));
    std::string line = CentredDescription(labels_.At(kDescriptionRow, current));
    screen_.PrintAt(kStatusRow, 1, colours_.bg, colours_.fg, line.substr(0, 80));
}

void MenuPainter::ShowDate(const std::string& date) {
    screen_.PrintAt(Row(1), 4, colours_.fg, colours_.bg, DateText(date));
}

void MenuPainter::ShowTime(const std::string& time) {
    // Ten characters from column 69 end at 78, just inside the bar's right border at 79.
    screen_.PrintAt(Row(1), 69, colours_.fg, colours_.bg, TimeText(time));
}

}  // namespace corvane::shell
