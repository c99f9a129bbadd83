// The label table of the menu bar: titles, item labels and description lines of the twelve
// pull-down menus, and the title text shown in the bar. The shell fills it once at start-up;
// the menu engine only reads it.
#pragma once

#include <string>
#include <string_view>

namespace corvane::shell {

inline constexpr int kLabelRows = 16;
inline constexpr int kLabelColumns = 16;
inline constexpr int kTitleRow = 0;
inline constexpr int kDescriptionRow = 10;
inline constexpr int kMaxItems = 9;

// Text of the menu bar's title, blanks included.
inline constexpr const char* kMenuBarTitle = " Velmora V 4.00 ";

// Row 0 holds the titles, rows 1-9 the item labels, row 10 the description line; column c
// describes menu c + 1. Every cell starts empty.
class MenuLabels {
  public:
    const std::string& At(int row, int column) const;
    void Set(int row, int column, std::string text);

    // Menus before the first empty title.
    int MenuCount() const;
    // Items of one menu before the first empty label (at most nine).
    int ItemCount(int column) const;
    // Length of the longest item label of one menu (the box width).
    int BoxWidth(int column) const;

  private:
    std::string cells_[kLabelRows][kLabelColumns];
};

// The table the shell runs with.
MenuLabels MakeMenuLabels();

// True for the 36 slot items: codes 51-59, 61-69, 71-79 and 91-99.
bool IsSlotCode(int code);

// The label of slot `code` showing `text` (code page 437) in place of its placeholder: the
// placeholder's length, one blank on each side, a shorter text padded with blanks, a longer
// one cut and ending in "~".
std::string SlotLabel(int code, std::string_view text);

// Puts that label into the table.
void BindSlotLabel(MenuLabels& labels, int code, std::string_view text);

}  // namespace corvane::shell
