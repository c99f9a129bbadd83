#include "corvane/shell/pulldown_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane/shell/menu_labels.h"

namespace corvane::shell {
namespace {

std::string Repeat(int count, char c) {
    return std::string(count, c);
}

const char kH = static_cast<char>(196), kTL = static_cast<char>(218), kTR = static_cast<char>(191),
           kBL = static_cast<char>(192), kBR = static_cast<char>(217);

TEST(PulldownGeometry, TitleColumnsFollowEachOtherFromColumnFive) {
    MenuLabels labels = MakeMenuLabels();
    for (int menu = 0; menu < 12; ++menu) EXPECT_EQ(TitleColumn(labels, menu), 5 + 6 * menu);
}

// Box columns of all twelve menus of the shell: the first is raised to 4, menus 11 and 12
// are pushed left so that their right border stands at column 77.
TEST(PulldownGeometry, BoxColumnsOfTheShellMenus) {
    MenuLabels labels = MakeMenuLabels();
    // Menu 10 (title at 59, width 19) is shifted too: 59 + 19 > 77.
    const int expected[12] = {4, 8, 14, 20, 26, 32, 38, 44, 50, 53, 52, 49};
    for (int menu = 0; menu < 12; ++menu) {
        int column = BoxColumn(TitleColumn(labels, menu), labels.BoxWidth(menu));
        EXPECT_EQ(column, expected[menu]) << menu;
    }
    EXPECT_EQ(BoxRightColumn(52, labels.BoxWidth(10)), 77);
    EXPECT_EQ(BoxRightColumn(49, labels.BoxWidth(11)), 77);
    EXPECT_EQ(BoxRightColumn(4, labels.BoxWidth(0)), 30);
}

TEST(PulldownGeometry, BoxColumnRule) {
    struct Case {
        int titleColumn, width, column;
    } cases[] = {
        {5, 21, 4},    // 2 raised to the left limit
        {6, 10, 4},    // 3 raised
        {8, 10, 5},    // title column - 3
        {57, 20, 54},  // ends exactly at 77: not shifted
        {58, 20, 52},  // one further: shifted to 72 - W
        {71, 70, 4},   // a box too wide to shift stays at the left limit
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxColumn(c.titleColumn, c.width), c.column) << c.titleColumn << "," << c.width;
}

TEST(PulldownGeometry, TopBorderJoinsTheBoxToItsTitle) {
    struct Case {
        const char* name;
        int boxColumn, width, titleColumn, titleLength;
        std::string border;
    } cases[] = {
        {"first menu", 4, 21, 5, 6,
         std::string(1, kTL) + kBR + "    " + kBL + Repeat(19, kH) + kTR},
        {"second menu", 8, 23, 11, 6,
         std::string(1, kTL) + Repeat(2, kH) + kBR + "    " + kBL + Repeat(19, kH) + kTR},
        {"menu 11 shifted", 52, 20, 65, 6,
         std::string(1, kTL) + Repeat(12, kH) + kBR + "    " + kBL + Repeat(6, kH) + kTR},
        {"menu 12 shifted", 49, 23, 71, 6,
         std::string(1, kTL) + Repeat(21, kH) + kBR + "    " + kBL + kTR},
        {"title beyond the box", 4, 2, 5, 12,
         std::string(1, kTL) + kBR + Repeat(10, ' ') + kBL + kTR},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TopBorder(c.boxColumn, c.width, c.titleColumn, c.titleLength), c.border)
            << c.name;
    }
}

TEST(PulldownGeometry, CentredTexts) {
    std::string run = CentredTitleRun(" Velmora V 4.00 ");
    EXPECT_EQ(run, Repeat(29, kH) + " Velmora V 4.00 " + Repeat(30, kH));
    EXPECT_EQ(CentredTitleRun("ab"), Repeat(36, kH) + "ab" + Repeat(37, kH));
    EXPECT_EQ(CentredTitleRun("abc").size(), 75u);

    std::string line = CentredDescription("Display Information About V.L.M.R.");
    EXPECT_EQ(line, Repeat(23, ' ') + "Display Information About V.L.M.R." + Repeat(23, ' '));
    EXPECT_EQ(CentredDescription("odd").size(), 79u);  // p = 38 on both sides
    EXPECT_EQ(CentredDescription(std::string(90, 'x')).size(), 90u);
}

}  // namespace
}  // namespace corvane::shell
