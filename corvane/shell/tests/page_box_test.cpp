/*
 * Checks, cell by cell, how boxes with a page of text are drawn and how the information items
 * string them together. ShowPageBox draws one page at a given top row, in a form that waits for a
 * key or one that returns at once; ShowInformation takes a selection code and shows its page or
 * pages. The tests read back characters and colour attributes after the call. Because boxes are
 * painted over whatever is there, some expectations concern cells that an earlier box left behind.
 */
#include "corvane/shell/page_box.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane/shell/info_pages.h"
#include "corvane/shell/tests/shell_fixture.h"

namespace corvane::shell {
namespace {

class PageBoxTest : public ShellScreenTest {
  protected:
    // Runs `show` until it returns; false when it was still waiting for a key at the end.
    template <typename Show>
    bool RunToEnd(Show show) {
        // Takes a callable because the tests drive two different functions. Running out of queued
        // steps arrives as OutOfSteps and is turned into false.
        try {
            show();
            return true;
        } catch (const OutOfSteps&) {
            return false;
        }
    }

    MenuSettings settings_;
};

TEST_F(PageBoxTest, WaitingFormWithDefaultColours) {
    front_.Key("x");
    ASSERT_TRUE(RunToEnd([&] {
        ShowPageBox(platform_, settings_, PageId::kKeyboardCommands, 9, PageForm::kWaiting);
    }));
    const platform::TextScreen& s = Screen();
    // An attribute is background times 16 plus foreground, with three bits for the background.
    // Colour 14 used as a background therefore shows as 6: highlight 2 on it gives 0x62, and text
    // colour 1 gives 0x61.
    const std::uint8_t frame = 0x62, text = 0x61, shadow = 0x00, untouched = 0x07;
    EXPECT_EQ(RowText(s, 9, 7, 73), " " + Cp(201) + Cp(205, 63) + Cp(187) + " ");
    EXPECT_EQ(AttrAt(s, 9, 7), untouched);  // no shadow left of the top border
    EXPECT_TRUE(AttrRun(s, 9, 8, 72, frame));
    // The page has 11 lines, so with the top border on row 9 the text fills rows 10 to 20, the
    // bottom border is row 21 and the shadow row 22.
    for (int row = 10; row <= 20; ++row) {
        EXPECT_EQ(AttrAt(s, row, 7), shadow) << row;
        EXPECT_EQ(RowText(s, row, 8, 8), Cp(186)) << row;
        EXPECT_EQ(RowText(s, row, 72, 72), Cp(186)) << row;
        EXPECT_EQ(AttrAt(s, row, 8), frame) << row;
        // Column 9, between border and text, is painted in the frame's colour; the text colour
        // starts at column 10.
        EXPECT_EQ(AttrAt(s, row, 9), frame) << row;
        EXPECT_EQ(AttrAt(s, row, 10), text) << row;
        EXPECT_EQ(AttrAt(s, row, 73), untouched) << row;
    }
    EXPECT_EQ(RowText(s, 10, 9, 68),
              " V.L.M.R. is very 'User Friendly'. The Selections across the");
    EXPECT_EQ(RowText(s, 20, 10, 68),
              "any selection to be made with only a couple of key strokes.");
    // The prompt interrupts the border without changing its length: 2 + 13 + 48 = 63 columns
    // between the corners, as in the top border.
    EXPECT_EQ(RowText(s, 21, 7, 72),
              " " + Cp(200) + Cp(205, 2) + " press a key " + Cp(205, 48) + Cp(188));
    EXPECT_TRUE(AttrRun(s, 21, 8, 72, frame));
    EXPECT_EQ(RowText(s, 22, 7, 71), std::string(65, ' '));
    EXPECT_TRUE(AttrRun(s, 22, 7, 71, shadow));
    // The shadow falls to the left, covering columns 7 to 71, so the cell below the right border
    // at column 72 keeps its old attribute.
    EXPECT_EQ(AttrAt(s, 22, 72), untouched);
    EXPECT_EQ(s.Foreground(), 1);  // left set: background on foreground
    EXPECT_EQ(s.Background(), 14);
}

TEST_F(PageBoxTest, WaitingFormWaitsForAKey) {
    EXPECT_FALSE(RunToEnd(
        [&] { ShowPageBox(platform_, settings_, PageId::kSupport, 6, PageForm::kWaiting); }));
}

TEST_F(PageBoxTest, PlainFormReturnsAtOnceWithAPlainFooter) {
    ASSERT_TRUE(RunToEnd(
        [&] { ShowPageBox(platform_, settings_, PageId::kPromptTime, 18, PageForm::kPlain); }));
    EXPECT_EQ(RowText(Screen(), 20, 8, 72), Cp(200) + Cp(205, 63) + Cp(188));
    EXPECT_EQ(RowText(Screen(), 19, 10, 53), "        Press a Key To turn The TIME Display");
}

TEST_F(PageBoxTest, BlinkingHighlightMakesTheFrameBlink) {
    // 18 is colour 2 plus 16 for blinking. With 3 as the background the frame becomes 0x32 plus
    // the blink bit 0x80, while the text is 4 on 3 and does not blink.
    settings_.highLite = 18;
    settings_.foreGround = 3;
    settings_.backGround = 4;
    ShowPageBox(platform_, settings_, PageId::kPromptDate, 18, PageForm::kPlain);
    EXPECT_EQ(AttrAt(Screen(), 18, 8), 0x80 | 0x32);
    EXPECT_EQ(AttrAt(Screen(), 20, 20), 0x80 | 0x32);
    EXPECT_EQ(AttrAt(Screen(), 19, 10), 0x34);
}

TEST_F(PageBoxTest, AboutShowsThreePagesInTheSameBox) {
    front_.Key("a").Key("b");
    // The two keys turn the first two pages. The third then waits without a key, so the call does
    // not return and its page is still on the screen to be checked.
    EXPECT_FALSE(RunToEnd([&] { ShowInformation(platform_, settings_, 1); }));
    Page third = FindPage(PageId::kAbout3);
    EXPECT_EQ(RowText(Screen(), 7, 10, 9 + static_cast<int>(third.lines[0].size())),
              std::string(third.lines[0]));
    EXPECT_EQ(RowText(Screen(), 6, 8, 8), Cp(201));
    EXPECT_EQ(RowText(Screen(), 21, 8, 8), Cp(200));
}

// The second ordering page is one row lower than the first: the first box's bottom-right
// corner and its shadow row stay visible under the second.
TEST_F(PageBoxTest, OrderingPagesOverlap) {
    // One key for each of the two pages, so this call does return.
    front_.Key("a").Key("b");
    ASSERT_TRUE(RunToEnd([&] { ShowInformation(platform_, settings_, 4); }));
    const platform::TextScreen& s = Screen();
    EXPECT_EQ(RowText(s, 20, 8, 8), Cp(200));                // second box's bottom border
    EXPECT_EQ(RowText(s, 21, 7, 71), std::string(65, ' '));  // second box's shadow
    EXPECT_TRUE(AttrRun(s, 21, 7, 71, 0x00));
    // The second box's shadow ends at column 71, one short of the border column, which is why this
    // corner is not painted over.
    EXPECT_EQ(RowText(s, 21, 72, 72), Cp(188));  // first box's corner
    EXPECT_EQ(AttrAt(s, 21, 72), 0x62);
    EXPECT_EQ(RowText(s, 22, 7, 71), std::string(65, ' '));  // first box's shadow
    EXPECT_TRUE(AttrRun(s, 22, 7, 71, 0x00));
    Page second = FindPage(PageId::kOrdering2);
    EXPECT_EQ(RowText(s, 7, 10, 9 + static_cast<int>(second.lines[0].size())),
              std::string(second.lines[0]));
    EXPECT_EQ(RowText(s, 12, 10, 71), std::string(62, ' '));  // rows 6-13 of page 2 blank
}

TEST_F(PageBoxTest, InfoItemsUseTheirTopRows) {
    struct Case {
        int code, top, height;
    } cases[] = {{2, 9, 11}, {3, 10, 12}, {5, 6, 14}, {6, 6, 1},
                 {7, 6, 12}, {8, 4, 11},  {9, 4, 14}};
    // The boxes differ in place and height, so each case needs an empty screen. For code 2 the
    // bottom border is on row 9 + 11 + 1 = 21 and the shadow on row 22.
    for (const Case& c : cases) {
        ShellFrontEnd front;
        platform::Platform platform(front);
        front.Key("k");
        ShowInformation(platform, settings_, c.code);
        const platform::TextScreen& s = platform.TextView();
        EXPECT_EQ(RowText(s, c.top, 8, 8), Cp(201)) << c.code;
        EXPECT_EQ(RowText(s, c.top + c.height + 1, 8, 8), Cp(200)) << c.code;
        EXPECT_EQ(RowText(s, c.top + c.height + 1, 11, 23), " press a key ") << c.code;
        EXPECT_EQ(AttrAt(s, c.top + c.height + 2, 7), 0x00) << c.code;
    }
}

}  // namespace
}  // namespace corvane::shell
