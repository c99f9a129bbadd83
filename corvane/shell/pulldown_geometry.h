// Where the pieces of the menu bar and of a pull-down box go: title columns, the box column
// rule and the top border that joins the box to its title. Pure computations, so the menu
// painter stays short and the rules can be checked on their own.
#pragma once

#include <string>

#include "corvane/shell/menu_labels.h"

namespace corvane::shell {

// Column of the first title on the bar.
inline constexpr int kFirstTitleColumn = 5;
// Rightmost column a shifted box may reach with its right border.
inline constexpr int kBoxRightLimit = 77;
inline constexpr int kBoxLeftLimit = 4;

// Column where a menu's title starts: 5 plus the widths of all titles before it.
int TitleColumn(const MenuLabels& labels, int menu);

// Column of a box's left border for a title column and the box's width W.
int BoxColumn(int titleColumn, int boxWidth);

// Column of the box's right border.
inline int BoxRightColumn(int boxColumn, int boxWidth) {
    return boxColumn + boxWidth + 5;
}

// The top border in code page 437 bytes, written from the box column on: the corner, the
// line up to the title, the open gap under the title and the line on to the right corner.
std::string TopBorder(int boxColumn, int boxWidth, int titleColumn, int titleLength);

// The menu bar's first row between its corners: the title centred in 75 horizontal lines.
std::string CentredTitleRun(const std::string& title);

// Text of a centred description on the status bar: p blanks, the text, p blanks.
std::string CentredDescription(const std::string& description);

}  // namespace corvane::shell
