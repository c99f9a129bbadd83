#include "corvane/shell/pulldown_geometry.h"

#include <algorithm>

#include "corvane/shell/cp437.h"

namespace corvane {

int TitleColumn(const MenuLabels& labels, int menu) {
    int column = kFirstTitleColumn;
    for (int m = 0; m < menu; ++m) column += static_cast<int>(labels.At(kTitleRow, m).size());
    return column;
}

int BoxColumn(int title_column, int box_width) {
    int column = title_column + box_width > kBoxRightLimit ? 72 - box_width : title_column - 3;
    return std::max(column, kBoxLeftLimit);
}

std::string TopBorder(int box_column, int box_width, int title_column, int title_length) {
    std::string border(1, kCornerTopLeft);
    border.append(std::max(0, title_column - box_column - 1), kLineHorizontal);
    border += kCornerBottomRight;
    border.append(std::max(0, title_length - 2), ' ');
    border += kCornerBottomLeft;
    int next_column = box_column + static_cast<int>(border.size());
    int right = BoxRightColumn(box_column, box_width);
    border.append(std::max(0, right - next_column), kLineHorizontal);
    border += kCornerTopRight;
    return border;
}

std::string CentredTitleRun(const std::string& title) {
    const int run = 75;
    int length = static_cast<int>(title.size());
    int p = std::max(0, (run - length) / 2);
    std::string text(p, kLineHorizontal);
    text += title;
    text.append(std::max(0, run - 2 * p - length), kLineHorizontal);
    text.append(p, kLineHorizontal);
    return text;
}

std::string CentredDescription(const std::string& description) {
    int p = std::max(0, (80 - static_cast<int>(description.size())) / 2);
    return std::string(p, ' ') + description + std::string(p, ' ');
}

}  // namespace corvane
