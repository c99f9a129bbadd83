// The invoice form against a grid built here from the form's layout tables: frame rows,
// labels, function-key lines and entry fields, every cell with its attribute.
#include "corvane/demos_graphics/invoice_form.h"

#include <gtest/gtest.h>

#include "corvane/demos_graphics/tests/screen_grid.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using corvane::platform::ExtendedKey;
using corvane::platform::Platform;

// Frame rows as (row, first column, last column, character) runs, in 7 on 1; the rest of
// rows 1-21 are blanks in 7 on 1.
struct Run {
    int row, first, last, code;
};
constexpr Run kFrame[] = {
    {1, 1, 1, 201},    {1, 2, 32, 205},   {1, 33, 33, 203},  {1, 34, 79, 205},  {1, 80, 80, 187},
    {2, 1, 1, 186},    {2, 33, 33, 186},  {2, 80, 80, 186},  {3, 1, 1, 186},    {3, 33, 33, 186},
    {3, 80, 80, 186},  {5, 1, 1, 186},    {5, 33, 33, 186},  {5, 80, 80, 186},  {6, 1, 1, 186},
    {6, 33, 33, 186},  {6, 80, 80, 186},  {4, 1, 1, 204},    {4, 2, 32, 205},   {4, 33, 33, 185},
    {4, 80, 80, 186},  {7, 1, 1, 204},    {7, 2, 15, 205},   {7, 17, 32, 205},  {7, 34, 50, 205},
    {7, 52, 61, 205},  {7, 63, 68, 205},  {7, 70, 79, 205},  {7, 16, 16, 203},  {7, 51, 51, 203},
    {7, 62, 62, 203},  {7, 69, 69, 203},  {7, 33, 33, 202},  {7, 80, 80, 185},  {9, 1, 1, 204},
    {9, 2, 15, 205},   {9, 17, 50, 205},  {9, 52, 61, 205},  {9, 63, 68, 205},  {9, 70, 79, 205},
    {9, 16, 16, 206},  {9, 51, 51, 206},  {9, 62, 62, 206},  {9, 69, 69, 206},  {9, 80, 80, 185},
    {15, 1, 1, 204},   {15, 2, 15, 205},  {15, 17, 50, 205}, {15, 52, 61, 205}, {15, 63, 68, 205},
    {15, 70, 79, 205}, {15, 16, 16, 202}, {15, 62, 62, 202}, {15, 69, 69, 202}, {15, 51, 51, 206},
    {15, 80, 80, 185}, {16, 1, 1, 186},   {16, 3, 3, 218},   {16, 4, 48, 196},  {16, 49, 49, 191},
    {16, 51, 51, 186}, {16, 80, 80, 186}, {20, 1, 1, 186},   {20, 3, 3, 192},   {20, 4, 48, 196},
    {20, 49, 49, 217}, {20, 51, 51, 186}, {20, 80, 80, 186}, {21, 1, 1, 200},   {21, 2, 50, 205},
    {21, 51, 51, 202}, {21, 52, 79, 205}, {21, 80, 80, 188},
};

struct Placed {
    int row, column;
    const char* text;
};
constexpr Placed kLabels[] = {
    {2, 2, "  Invoice Number: "},
    {2, 34, " Cust. #     : "},
    {3, 2, "  Invoice Date  : "},
    {3, 34, " Name        : "},
    {4, 34, " Company     :"},
    {5, 2, "  P.O. Number   : "},
    {5, 34, " Address     : "},
    {6, 2, "  P.O. Date     : "},
    {6, 34, " City, State : "},
    {8, 2, " PART NUMBER "},
    {8, 17, " DESCRIPTION "},
    {8, 52, " QUANTITY "},
    {8, 63, " UNIT "},
    {8, 70, " EXTENDED "},
    {16, 54, " Parts Sum : "},
    {17, 4, " Payment Method  : "},
    {17, 54, " Labor Sum : "},
    {18, 4, " Credit Card No. : "},
    {18, 54, " Sub Total : "},
    {19, 4, " Authorization   : "},
    {19, 54, " Taxes Sum : "},
    {20, 54, " Total Sum : "},
};

ScreenGrid ExpectedForm() {
    ScreenGrid grid(0, 0);
    grid.Fill(1, 21, 1, 80, ' ', 7, 1);
    for (const Run& run : kFrame) grid.Fill(run.row, run.row, run.first, run.last, run.code, 7, 1);
    for (int row : {8, 10, 11, 12, 13, 14})
        for (int column : {1, 16, 51, 62, 69, 80}) grid.Put(row, column, 186, 7, 1);
    for (int row : {17, 18, 19}) {
        for (int column : {1, 51, 80}) grid.Put(row, column, 186, 7, 1);
        for (int column : {3, 49}) grid.Put(row, column, 179, 7, 1);
    }
    for (const Placed& label : kLabels) grid.Text(label.row, label.column, label.text, 2, 1);
    grid.Text(22, 1,
              " F1 All    F2 Write  F3 Read   F4 Load  F5 Srch  F6 Delete All       (ESC) Exit ", 7,
              4);
    grid.Text(23, 1,
              " F6        F7        F8        F9       F10      F11      F12      Rcd #:       ", 7,
              4);
    // Entry fields: rows, column, width.
    for (int row : {2, 3, 5, 6}) grid.Fill(row, row, 20, 31, ' ', 6, 3);
    grid.Fill(2, 6, 49, 78, ' ', 6, 3);
    grid.Fill(10, 14, 3, 14, ' ', 6, 3);
    grid.Fill(10, 14, 18, 49, ' ', 6, 3);
    grid.Fill(10, 14, 53, 60, ' ', 6, 3);
    grid.Fill(10, 14, 64, 67, ' ', 6, 3);
    grid.Fill(10, 14, 71, 78, ' ', 6, 3);
    grid.Fill(16, 20, 67, 78, ' ', 6, 3);
    grid.Fill(17, 19, 23, 47, ' ', 6, 3);
    return grid;
}

class InvoiceFormTest : public ::testing::Test {
  protected:
    InvoiceFormTest() : platform_(front_) {
        front_.EndWhenStepsRunOut();
        platform_.Text().KeyLegendOff();
        platform_.Text().Color(14, 1);
        platform_.Text().Border(5);
    }
    testing::ScriptedFrontEnd front_{testing::kPollSteps};
    Platform platform_;
};

TEST_F(InvoiceFormTest, ShowsTheWholeFormCellForCell) {
    bool checked = false;
    front_.Check([&] {
        EXPECT_TRUE(SameScreen(platform_.TextView(), ExpectedForm()));
        EXPECT_EQ(platform_.TextView().BorderColour(), 0);
        checked = true;
    });
    front_.Key("\x1b");
    ShowInvoiceForm(platform_);
    EXPECT_TRUE(checked);
}

// Every other key, the function keys included, is discarded: the form stays as it was and
// only ESC returns, leaving the form on the screen and the keys behind it unread.
TEST_F(InvoiceFormTest, OnlyEscDoesAnything) {
    std::vector<std::string> typed = {"a", "Z", "7", " ", "\r", "\t", "\b"};
    for (int scan = 59; scan <= 68; ++scan) typed.push_back(ExtendedKey(scan));
    typed.push_back(ExtendedKey(133));
    typed.push_back(ExtendedKey(134));
    typed.push_back(ExtendedKey(72));
    front_.Keys(typed);
    front_.Keys({"\x1b", "x"});
    ShowInvoiceForm(platform_);
    EXPECT_TRUE(SameScreen(platform_.TextView(), ExpectedForm()));
    EXPECT_EQ(platform_.Keys().Poll(), "x");
}

// The scenario of the real program compares its snapshots with these files; they must be the
// form of the table above.
TEST(InvoiceFormScenario, ExpectedFilesAreTheForm) {
    ScreenGrid form = ExpectedForm();
    EXPECT_EQ(ScenarioFile("invoice_form", "form.txt"), GridText(form));
    EXPECT_EQ(ScenarioFile("invoice_form", "form.attr"), GridAttr(form));
    EXPECT_EQ(ScenarioFile("invoice_form", "typed.txt"), GridText(form));
    EXPECT_EQ(ScenarioFile("invoice_form", "typed.attr"), GridAttr(form));
}

}  // namespace
}  // namespace corvane::demos_graphics
