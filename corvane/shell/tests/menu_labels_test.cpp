/*
 * Pins down the label table behind the pull-down menus and the fitting of slot texts into it. The
 * table is addressed by row and column, titles in the title row and items below them, and a
 * selection code holds both coordinates of its item. The first tests compare the texts, counts and
 * box widths of the standard table; a table filled by hand then shows how gaps end the counting.
 * The slot tests cover which codes can be bound, how a text is padded or cut, and that binding one
 * slot leaves the others alone.
 */
#include "corvane/shell/menu_labels.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::shell {
namespace {

// Label of the item that returns a selection code.
const std::string& LabelOfCode(const MenuLabels& labels, int code) {
    // The last digit is the item's row and the rest the menu's column: 43 is row 3 of column 4,
    // 111 is row 1 of column 11.
    return labels.At(code % 10, code / 10);
}

TEST(MenuLabels, TitlesAndMenuCount) {
    MenuLabels labels = MakeMenuLabels();
    const char* titles[12] = {" Info ", " Menu ", " Dos. ", " Opts ", " File ", " Slot ",
                              " Slot ", " Slot ", " Opts ", " Slot ", " Opts ", " Quit "};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(labels.At(kTitleRow, c), titles[c]) << c;
    EXPECT_EQ(labels.MenuCount(), 12);
    EXPECT_STREQ(kMenuBarTitle, " Velmora V 4.00 ");
}

TEST(MenuLabels, ItemLabelsByCode) {
    MenuLabels labels = MakeMenuLabels();
    struct Case {
        int code;
        const char* label;
    } cases[] = {
        {1, " About The Program   "},     {3, " Its' Heritage       "},
        {8, " Source Code Note !  "},     {14, " Back Ground Character "},
        {15, " SAVE MENU OPTIONS     "},  {19, " Screen Blank on/off   "},
        {21, " Return To Dos     "},      {26, " Memory Availible  "},
        {31, " Date Search/Calender "},   {38, " ASCII Charater Table "},
        {43, " LIB  File  List  "},       {51, " Option 1 Case 51 "},
        {59, " Option 9 Case 59 "},       {61, " Option 10 Case 61 "},
        {79, " Option 27 Case 79 "},      {82, " Display Drive C:\\ "},
        {89, " Screen Saver #1 "},        {91, " Option 28 Case 91 "},
        {99, " Option 36 Case 99 "},      {101, " Test Availible Ram "},
        {105, " Option 41 Case 105 "},    {109, " Complex Slide Menu "},
        {111, " Exit      to      Dos "},
    };
    for (const Case& c : cases) EXPECT_EQ(LabelOfCode(labels, c.code), c.label) << c.code;
}

TEST(MenuLabels, ItemCountsAndBoxWidths) {
    MenuLabels labels = MakeMenuLabels();
    // Each width is the length of the menu's padded item labels. Column 5 has 18 where column 6
    // has 19, because its option numbers have one digit instead of two.
    const int widths[12] = {21, 23, 19, 22, 18, 18, 19, 19, 19, 19, 20, 23};
    for (int c = 0; c < 11; ++c) EXPECT_EQ(labels.ItemCount(c), 9) << c;
    EXPECT_EQ(labels.ItemCount(11), 1);
    for (int c = 0; c < 12; ++c) EXPECT_EQ(labels.BoxWidth(c), widths[c]) << c;
}

TEST(MenuLabels, ImplementerLabelsMatchTheirNeighbours) {
    MenuLabels labels = MakeMenuLabels();
    for (int item = 1; item <= 9; ++item) EXPECT_EQ(labels.At(item, 0).size(), 21u) << item;
    EXPECT_FALSE(labels.At(kDescriptionRow, 11).empty());
    EXPECT_LE(labels.At(kDescriptionRow, 11).size(), 78u);
}

TEST(MenuLabels, UnusedRowsAndColumnsStayEmpty) {
    MenuLabels labels = MakeMenuLabels();
    for (int row = 11; row < kLabelRows; ++row)
        for (int c = 0; c < kLabelColumns; ++c) EXPECT_TRUE(labels.At(row, c).empty());
    for (int row = 0; row < kLabelRows; ++row)
        for (int c = 12; c < kLabelColumns; ++c) EXPECT_TRUE(labels.At(row, c).empty());
    // Quit has a single item, so its row 2 is empty although the column is in use. The two lookups
    // after it show that a negative row and a far column yield an empty label.
    EXPECT_TRUE(labels.At(2, 11).empty());
    EXPECT_TRUE(labels.At(-1, 0).empty());
    EXPECT_TRUE(labels.At(0, 99).empty());
}

TEST(MenuLabels, CountsStopAtTheFirstEmptyEntry) {
    MenuLabels labels;
    EXPECT_EQ(labels.MenuCount(), 0);
    labels.Set(0, 0, " A ");
    // Column 1 gets no title, so counting stops there and the title in column 2 is not counted. In
    // the same way the longer label in row 3 lies behind the empty row 2 and does not widen the
    // box.
    labels.Set(0, 2, " C ");
    EXPECT_EQ(labels.MenuCount(), 1);
    labels.Set(1, 0, " one ");
    labels.Set(3, 0, " three, longer ");
    EXPECT_EQ(labels.ItemCount(0), 1);
    EXPECT_EQ(labels.BoxWidth(0), 5);
    EXPECT_EQ(labels.ItemCount(1), 0);
    EXPECT_EQ(labels.BoxWidth(1), 0);
}

}  // namespace
}  // namespace corvane::shell

namespace corvane::shell {
namespace {

TEST(SlotLabels, TheThirtySixSlotCodes) {
    int count = 0;
    for (int code = -5; code <= 200; ++code) {
        // Four menus of nine items make the 36 slots. Codes ending in 0 belong to no item, and 81
        // to 89 are left out because that column is an ordinary menu.
        bool slot = (code >= 51 && code <= 59) || (code >= 61 && code <= 69) ||
                    (code >= 71 && code <= 79) || (code >= 91 && code <= 99);
        EXPECT_EQ(IsSlotCode(code), slot) << code;
        count += slot;
    }
    EXPECT_EQ(count, 36);
}

// A bound label takes its placeholder's length: 18 in the first slot menu, 19 in the others.
TEST(SlotLabels, FittedToThePlaceholdersWidth) {
    // One blank on either side leaves 16 characters of text in a label of 18. Seventeen characters
    // are therefore cut to 15 plus a tilde, while the same text fits unchanged in a label of 19.
    struct Case {
        int code;
        const char* text;
        const char* label;
    } cases[] = {
        {52, "Mail", " Mail             "},
        {52, "Sixteen chars ok", " Sixteen chars ok "},
        {52, "Seventeen chars!!", " Seventeen chars~ "},
        {61, "Seventeen chars!!", " Seventeen chars!! "},
        {61, "Eighteen chars !!!", " Eighteen chars !~ "},
        {99, "A label that is far too long for the box", " A label that is ~ "},
        {75, "", "                   "},
    };
    for (const Case& c : cases) EXPECT_EQ(SlotLabel(c.code, c.text), c.label) << c.text;
}

TEST(SlotLabels, BindingReplacesOnlyThatSlot) {
    MenuLabels labels = MakeMenuLabels();
    BindSlotLabel(labels, 53, "Editor");
    BindSlotLabel(labels, 23, "Not a slot");  // ignored
    EXPECT_EQ(labels.At(3, 5), " Editor           ");
    EXPECT_EQ(labels.At(2, 5), " Option 2 Case 52 ");
    EXPECT_EQ(labels.At(3, 2), " Show Dos Version  ");
    EXPECT_EQ(labels.BoxWidth(5), 18);
}

}  // namespace
}  // namespace corvane::shell
