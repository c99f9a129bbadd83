/*
 * Works out columns and border strings for the menu bar and its boxes from plain numbers and
 * titles, with no screen access. Lengths are clamped at 0, so a narrow box or long text cannot
 * give a negative count.
 */
#include "corvane/shell/pulldown_geometry.h"
#include "corvane/platform/graphics/cp437.h"

#include <algorithm>

namespace corvane::shell {

using namespace corvane::platform::cp437;

int TitleColumn(const MenuLabels& labels, int menu) {
    int column = kFirstTitleColumn;
    for (int m = 0; m < menu; ++m) column += static_cast<int>(labels.At(kTitleRow, m).size());
    return column;
}

int BoxColumn(int titleColumn, int boxWidth) {
    // Title column 50 with width 30 passes 77, so the box moves to 42 and its right border lands
    // on 42 + 30 + 5 = 77.
    int column = titleColumn + boxWidth > kBoxRightLimit ? 72 - boxWidth : titleColumn - 3;
    return std::max(column, kBoxLeftLimit);
}

std::string TopBorder(int boxColumn, int boxWidth, int titleColumn, int titleLength) {
    std::string border(1, kCornerTopLeft);
    border.append(std::max(0, titleColumn - boxColumn - 1), kLineHorizontal);
    border += kCornerBottomRight;
    border.append(std::max(0, titleLength - 2), ' ');
    border += kCornerBottomLeft;
    int nextColumn = boxColumn + static_cast<int>(border.size());
    int right = BoxRightColumn(boxColumn, boxWidth);
    border.append(std::max(0, right - nextColumn), kLineHorizontal);
    border += kCornerTopRight;
    return border;
}

std::string CentredTitleRun(const std::string& title) {
    const int run = 75;
    int length = static_cast<int>(title.size());
    int p = std::max(0, (run - length) / 2);
    std::string text(p, kLineHorizontal);
    text += title;
    // Takes the odd column: a title of 10 gives 32 + 10 + 1 + 32 = 75.
    text.append(std::max(0, run - 2 * p - length), kLineHorizontal);
    text.append(p, kLineHorizontal);
    return text;
}

std::string CentredDescription(const std::string& description) {
    int p = std::max(0, (80 - static_cast<int>(description.size())) / 2);
    return std::string(p, ' ') + description + std::string(p, ' ');
}

}  // namespace corvane::shell
