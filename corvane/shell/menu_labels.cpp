/*
 * Builds the table of texts from which the menu bar and its pull-downs are drawn. MakeMenuLabels
 * copies in the fixed texts and generates numbered placeholders for the slot menus; BindSlotLabel
 * can later replace single placeholders. No count is stored: an empty cell marks the end, so the
 * number of menus, the number of items and the box width all follow from the cells. An item's
 * place also gives its selection code, 10 * column + row, so column 6, row 3 is code 63.
 */
#include "corvane/shell/menu_labels.h"

#include <algorithm>
#include <string>

namespace corvane::shell {
namespace {

// At returns a reference, so a request outside the table needs a string that outlives the call.
const std::string kEmpty;

struct MenuText {
    const char* title;
    const char* description;
    // Entries a menu leaves out are null pointers, as in the last menu with its one item; their
    // cells stay empty and end the list.
    const char* items[kMaxItems];
};

// The menus that are not slot menus, by column. Slot menus have a null title here and get
// their nine placeholder labels from SlotLabel.
const MenuText kMenus[12] = {
    {" Info ",
     "Display Information About V.L.M.R.",
     {" About The Program   ", " Keyboard Commands   ", " Its' Heritage       ",
      " Getting A Copy      ", " Option Descriptions ", " Help And Support    ",
      " Version History     ", " Source Code Note !  ", " Package File List   "}},
    {" Menu ",
     "Make Changes In Menu's color and Design.",
     {" Back Ground Color     ", " Fore Ground Color     ", " High-Lite Color       ",
      " Back Ground Character ", " SAVE MENU OPTIONS     ", " Top Position of Menu  ",
      " Time Display on/off   ", " Date Display on/off   ", " Screen Blank on/off   "}},
    {" Dos. ",
     "Select The Dos Function You Want To Do.",
     {" Return To Dos     ", " Shell To Dos      ", " Show Dos Version  ", " Reset System Time ",
      " Reset System Date ", " Memory Availible  ", " Printer  Ports.   ", " Change   Prompt   ",
      " Tree   Structure  "}},
    {" Opts ",
     "Additional Programs and Menus to use in your Programs.",
     {" Date Search/Calender ", " Large Digital Clock  ", " Slide  Control Menu  ",
      " Button Control Menu  ", " VGA Color Code table ", " Multi-Highlight Menu ",
      " Scrolling Message    ", " ASCII Charater Table ", " Scope Demo Menu      "}},
    {" File ",
     "Disply Selected Files of your Choice.",
     {" TXT  File  List  ", " DOC  File  List  ", " LIB  File  List  ", " SYS  File  List  ",
      " EXE  File  List  ", " COM  File  List  ", " QLB  File  List  ", " BAS  File  List  ",
      " OBJ  File  List  "}},
    {" Slot ", "Nine Additional Slots for your Programs.", {}},
    {" Slot ", "Nine Additional Slots For your Programs.", {}},
    {" Slot ", "Nine Additional Slots For your Programs.", {}},
    {" Opts ",
     "Additional Programs and Menus to use in your Program.",
     {" Display Directory ", " Display Drive C:\\ ", " Display Drive A:\\ ", " Display Drive B:\\ ",
      " Bar Graph Demo  ", " Database  Menu  ", " Graphics  Demo  ", " Intro Graphics  ",
      " Screen Saver #1 "}},
    {" Slot ", "Nine Addition Slots For your Programs.", {}},
    {" Opts ",
     "Additional Programs, Tests, Menu's and Demo's",
     {" Test Availible Ram ", " Option 38 Case 102 ", " Option 39 Case 103 ",
      " Option 40 Case 104 ", " Option 41 Case 105 ", " High    Light Menu ",
      " Fade Graphics Demo ", " Slide   Bar   Menu ", " Complex Slide Menu "}},
    {" Quit ",
     "Leave The Velmora Menu Shell And Return To The Operating System.",
     {" Exit      to      Dos "}},
};

// Slot numbers count across the four slot menus: columns 5, 6, 7 and 9 hold slots 1-9,
// 10-18, 19-27 and 28-36.
int FirstSlotNumber(int column) {
    switch (column) {
        case 5:
            return 1;
        case 6:
            return 10;
        case 7:
            return 19;
        case 9:
            return 28;
        default:
            return 0;
    }
}

// Column 6, item 3 gives slot 10 + 3 - 1 = 12 and code 63, so the text is " Option 12 Case 63 ".
std::string PlaceholderLabel(int column, int item) {
    int slot = FirstSlotNumber(column) + item - 1;
    int code = 10 * column + item;
    return " Option " + std::to_string(slot) + " Case " + std::to_string(code) + " ";
}

}  // namespace

const std::string& MenuLabels::At(int row, int column) const {
    if (row < 0 || row >= kLabelRows || column < 0 || column >= kLabelColumns) return kEmpty;
    return cells_[row][column];
}

void MenuLabels::Set(int row, int column, std::string text) {
    if (row < 0 || row >= kLabelRows || column < 0 || column >= kLabelColumns) return;
    cells_[row][column] = std::move(text);
}

// MakeMenuLabels leaves columns 12 to 15 empty, so the count for its table is 12.
int MenuLabels::MenuCount() const {
    int count = 0;
    while (count < kLabelColumns && !cells_[kTitleRow][count].empty()) ++count;
    return count;
}

// Row 10 holds the description, so without the kMaxItems limit a menu with nine items would count
// it as a tenth. A column outside the table gives 0, since At answers with an empty text.
int MenuLabels::ItemCount(int column) const {
    int count = 0;
    while (count < kMaxItems && !At(count + 1, column).empty()) ++count;
    return count;
}

int MenuLabels::BoxWidth(int column) const {
    int width = 0;
    for (int item = 1; item <= ItemCount(column); ++item) {
        // The texts are in code page 437, one byte to a character, so size() is also the width on
        // the screen.
        width = std::max(width, static_cast<int>(At(item, column).size()));
    }
    return width;
}

MenuLabels MakeMenuLabels() {
    MenuLabels labels;
    for (int column = 0; column < 12; ++column) {
        const MenuText& menu = kMenus[column];
        labels.Set(kTitleRow, column, menu.title);
        labels.Set(kDescriptionRow, column, menu.description);
        bool slot = FirstSlotNumber(column) != 0;
        for (int item = 1; item <= kMaxItems; ++item) {
            if (slot) {
                labels.Set(item, column, PlaceholderLabel(column, item));
            } else if (menu.items[item - 1] != nullptr) {
                labels.Set(item, column, menu.items[item - 1]);
            }
        }
    }
    return labels;
}

bool IsSlotCode(int code) {
    // Code 60 is refused for its item number 0, and 45 because column 4 is no slot menu.
    return code >= 1 && code % 10 != 0 && FirstSlotNumber(code / 10) != 0;
}

std::string SlotLabel(int code, std::string_view text) {
    // The room is the placeholder without its two outer blanks: " Option 1 Case 51 " has 18
    // characters, which leaves 16. Keeping the length keeps the box width unchanged.
    std::size_t room = PlaceholderLabel(code / 10, code % 10).size() - 2;
    std::string shown(text.substr(0, room));
    // With a room of 16, a text of 20 bytes keeps its first 15 and ends in "~"; one of exactly 16
    // is shown whole.
    if (text.size() > room) shown.back() = '~';
    shown.resize(room, ' ');
    return " " + shown + " ";
}

void BindSlotLabel(MenuLabels& labels, int code, std::string_view text) {
    // SlotLabel makes a text for a code without checking it, so this test is what keeps a stray
    // code from overwriting a fixed label.
    if (IsSlotCode(code)) labels.Set(code % 10, code / 10, SlotLabel(code, text));
}

}  // namespace corvane::shell
