// The button grid: the screen built here from the layout table (frame, button tops, faces
// and bottoms, the highlight), the four wrap-rounds, and ENTER on button 000.
#include "corvane/demos_graphics/button_grid.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "corvane/demos_graphics/tests/screen_grid.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using corvane::platform::ExtendedKey;
using corvane::platform::Platform;

const std::string kLeft = ExtendedKey(75), kRight = ExtendedKey(77);
const std::string kUp = ExtendedKey(72), kDown = ExtendedKey(80);
const std::string kEnter = "\r";
using testing::kEsc;

// A double-line row of the layout table in 1 on 7: `marks` are (column, character) pairs,
// `runs` (first, last) of character 205.
void LayoutRow(ScreenGrid& grid, int row, std::initializer_list<std::pair<int, int>> marks,
               std::initializer_list<std::pair<int, int>> runs) {
    for (auto [first, last] : runs) grid.Fill(row, row, first, last, 205, 1, 7);
    for (auto [column, code] : marks) grid.Put(row, column, code, 1, 7);
}

std::string Label(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "  OPTION  %03d", number);
    return text;
}

// The screen with `selected` (0-20) highlighted; with `enterOnFirst` the label of button 000
// reads "  OPTION  001  " in red on blue. Columns 79-80 and rows 24-25 keep the colours of
// the first clear (the menu's yellow on blue).
ScreenGrid ExpectedGrid(int selected, bool enterOnFirst = false) {
    ScreenGrid grid(14, 1);
    grid.Fill(1, 23, 1, 78, ' ', 1, 7);
    LayoutRow(grid, 1, {{2, 201}, {27, 203}, {53, 203}, {78, 187}}, {{3, 26}, {28, 52}, {54, 77}});
    LayoutRow(grid, 23, {{2, 200}, {27, 202}, {53, 202}, {78, 188}}, {{3, 26}, {28, 52}, {54, 77}});
    const std::initializer_list<std::pair<int, int>> edgeRuns = {{5, 8},   {31, 34}, {57, 60},
                                                                 {10, 24}, {36, 50}, {62, 75}};
    for (int gridRow = 0; gridRow < 7; ++gridRow) {
        int top = 2 + 3 * gridRow, face = top + 1, bottom = top + 2;
        LayoutRow(grid, top,
                  {{2, 186},
                   {27, 186},
                   {53, 186},
                   {78, 186},
                   {4, 201},
                   {30, 201},
                   {56, 201},
                   {9, 203},
                   {35, 203},
                   {61, 203},
                   {25, 187},
                   {51, 187},
                   {76, 187}},
                  edgeRuns);
        LayoutRow(grid, bottom,
                  {{2, 186},
                   {27, 186},
                   {53, 186},
                   {78, 186},
                   {4, 200},
                   {30, 200},
                   {56, 200},
                   {9, 202},
                   {35, 202},
                   {61, 202},
                   {25, 188},
                   {51, 188},
                   {76, 188}},
                  edgeRuns);
        LayoutRow(grid, face,
                  {{2, 186},
                   {27, 186},
                   {53, 186},
                   {78, 186},
                   {4, 186},
                   {9, 186},
                   {25, 186},
                   {30, 186},
                   {35, 186},
                   {51, 186},
                   {56, 186},
                   {61, 186},
                   {76, 186}},
                  {});
        for (auto [first, last] : {std::pair{5, 8}, {31, 34}, {57, 60}})
            grid.Fill(face, face, first, last, 219, 1, 7);
        grid.Text(face, 10, Label(gridRow) + "  ", 1, 7);
        grid.Text(face, 36, Label(7 + gridRow) + "  ", 1, 7);
        grid.Text(face, 62, Label(14 + gridRow) + " ", 1, 7);
    }
    int row = 3 + 3 * (selected % 7), column = 5 + 26 * (selected / 7);
    grid.Fill(row, row, column, column + 3, 219, 4, 1);
    if (enterOnFirst) grid.Text(3, 10, "  OPTION  001  ", 4, 1);
    return grid;
}

class ButtonGridTest : public ::testing::Test {
  protected:
    ButtonGridTest() : platform_(front_) {
        front_.EndWhenStepsRunOut();
        platform_.Text().KeyLegendOff();
        platform_.Text().Color(14, 1);
    }
    void CheckScreen(int selected, bool enterOnFirst = false) {
        front_.Check([=, this] {
            EXPECT_TRUE(SameScreen(platform_.TextView(), ExpectedGrid(selected, enterOnFirst)))
                << "button " << selected;
        });
    }
    testing::ScriptedFrontEnd front_{testing::kPollSteps};
    Platform platform_;
};

TEST_F(ButtonGridTest, EntryHighlightsButton010) {
    CheckScreen(10);
    front_.Key(kEsc);
    RunButtonGrid(platform_);
}

// From entry (button 010): key sequences that end with a wrap-round, and where they land.
TEST(ButtonGridModel, SelectionWrapsRound) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int before, after;  // button before and after the last key
    };
    const Case cases[] = {
        {"Down from 006 selects 000", {kLeft, kDown, kDown, kDown, kDown}, 6, 0},
        {"Up from 000 selects 006", {kLeft, kUp, kUp, kUp, kUp}, 0, 6},
        {"Right from 014 selects 000", {kRight, kUp, kUp, kUp, kRight}, 14, 0},
        {"Left from 007 selects 000", {kUp, kUp, kUp, kLeft}, 7, 0},
        {"Left from 000 selects 014", {kLeft, kUp, kUp, kUp, kLeft}, 0, 14},
        {"Down from 020 selects 014", {kRight, kDown, kDown, kDown, kDown}, 20, 14},
    };
    for (const Case& c : cases) {
        ButtonGrid grid;
        // The drawing wraps the selection round; here the same is done between keys.
        auto settle = [&grid] {
            if (grid.buttonRow < 7) grid.buttonRow = 13;
            if (grid.buttonRow > 13) grid.buttonRow = 7;
            if (grid.buttonColumn < 9) grid.buttonColumn = 11;
            if (grid.buttonColumn > 11) grid.buttonColumn = 9;
        };
        for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) {
            ApplyButtonKey(grid, c.keys[i]);
            settle();
        }
        EXPECT_EQ(SelectedButton(grid), c.before) << c.what;
        ApplyButtonKey(grid, c.keys.back());
        settle();
        EXPECT_EQ(SelectedButton(grid), c.after) << c.what;
    }
}

// The wraps on the screen: keys typed ahead are taken one per read, each with its redraw.
TEST_F(ButtonGridTest, WrapsShowTheHighlightOnTheNewButton) {
    front_.Keys({kLeft, kDown, kDown, kDown, kDown});
    CheckScreen(0);  // 006 -> 000
    front_.Key(kUp);
    CheckScreen(6);  // 000 -> 006
    front_.Keys({kDown, kLeft});
    CheckScreen(14);  // 000 -> 014 (Left wraps to the right column)
    front_.Key(kRight);
    CheckScreen(0);  // 014 -> 000
    front_.Keys({kRight, kLeft});
    CheckScreen(0);  // 007 -> 000
    front_.Key(kEsc);
    RunButtonGrid(platform_);
}

TEST_F(ButtonGridTest, EnterOnButton000ChangesItsLabelUntilTheNextKey) {
    front_.Keys({kLeft, kUp, kUp, kUp, kEnter});
    CheckScreen(0, true);
    front_.Key("x");
    CheckScreen(0);
    front_.Key(kEnter);
    CheckScreen(0, true);
    front_.Key(kDown);
    CheckScreen(1);
    front_.Key(kEnter);
    CheckScreen(1);  // elsewhere ENTER only redraws
    front_.Keys({kEsc, "k"});
    RunButtonGrid(platform_);
    EXPECT_EQ(platform_.Keys().Poll(), "k");
}

TEST_F(ButtonGridTest, EnterOnAnyOtherButtonOnlyRedraws) {
    for (int button : {10, 7, 14, 20, 6}) {
        ButtonGrid grid;
        grid.buttonColumn = 9 + button / 7;
        grid.buttonRow = 7 + button % 7;
        ApplyButtonKey(grid, kEnter);
        platform_.Text().Color(14, 1);
        platform_.Text().Cls();
        DrawButtonGrid(platform_.Text(), grid);
        EXPECT_TRUE(SameScreen(platform_.TextView(), ExpectedGrid(button))) << button;
    }
}

// The scenario of the real program: its expected snapshots are screens of this layout.
TEST(ButtonGridScenario, ExpectedFilesAreTheLayout) {
    struct Snap {
        const char* name;
        int selected;
        bool enterOnFirst;
    };
    const Snap snaps[] = {
        {"entry", 10, false},    {"down_006", 0, false},  {"up_000", 6, false},
        {"left_000", 14, false}, {"right_014", 0, false}, {"left_007", 0, false},
        {"enter_000", 0, true},  {"next_key", 0, false},  {"enter_001", 1, false}};
    for (const Snap& s : snaps) {
        ScreenGrid grid = ExpectedGrid(s.selected, s.enterOnFirst);
        EXPECT_EQ(ScenarioFile("button_grid", std::string(s.name) + ".txt"), GridText(grid))
            << s.name;
        EXPECT_EQ(ScenarioFile("button_grid", std::string(s.name) + ".attr"), GridAttr(grid))
            << s.name;
    }
}

}  // namespace
}  // namespace corvane::demos_graphics
