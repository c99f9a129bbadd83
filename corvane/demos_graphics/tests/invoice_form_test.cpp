// The invoice form against its picture, written here as it stands on the screen: frame,
// labels, function-key lines and entry fields, every cell with its colours.
#include "corvane/demos_graphics/invoice_form.h"

#include <gtest/gtest.h>

#include "corvane/demos_graphics/tests/screen_grid.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/utf8_text.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_graphics {
namespace {

using corvane::platform::ExtendedKey;
using corvane::platform::Platform;
using corvane::platform::Utf8ToCp437;

// The form as it stands on the screen, rows 1-23 (rows 24 and 25 stay blank in 0 on 0), and
// the colours of its cells: f frame and blanks (7 on 1), l label (2 on 1), e entry field
// (6 on 3), k function-key line (7 on 4).
constexpr const char* kPicture[] = {
    "╔═══════════════════════════════╦══════════════════════════════════════════════╗",
    "║  Invoice Number:              ║ Cust. #     :                                ║",
    "║  Invoice Date  :              ║ Name        :                                ║",
    "╠═══════════════════════════════╣ Company     :                                ║",
    "║  P.O. Number   :              ║ Address     :                                ║",
    "║  P.O. Date     :              ║ City, State :                                ║",
    "╠══════════════╦════════════════╩═════════════════╦══════════╦══════╦══════════╣",
    "║ PART NUMBER  ║ DESCRIPTION                      ║ QUANTITY ║ UNIT ║ EXTENDED ║",
    "╠══════════════╬══════════════════════════════════╬══════════╬══════╬══════════╣",
    "║              ║                                  ║          ║      ║          ║",
    "║              ║                                  ║          ║      ║          ║",
    "║              ║                                  ║          ║      ║          ║",
    "║              ║                                  ║          ║      ║          ║",
    "║              ║                                  ║          ║      ║          ║",
    "╠══════════════╩══════════════════════════════════╬══════════╩══════╩══════════╣",
    "║ ┌─────────────────────────────────────────────┐ ║   Parts Sum :              ║",
    "║ │ Payment Method  :                           │ ║   Labor Sum :              ║",
    "║ │ Credit Card No. :                           │ ║   Sub Total :              ║",
    "║ │ Authorization   :                           │ ║   Taxes Sum :              ║",
    "║ └─────────────────────────────────────────────┘ ║   Total Sum :              ║",
    "╚═════════════════════════════════════════════════╩════════════════════════════╝",
    " F1 All    F2 Write  F3 Read   F4 Load  F5 Srch  F6 Delete All       (ESC) Exit ",
    " F6        F7        F8        F9       F10      F11      F12      Rcd #:       ",
};
// One letter for each cell of kPicture, at the same row and column, so the two tables must be
// edited together. Blanks beside a label take the label's colours where the letter is l. Row 4
// differs from its neighbours: a single f cell stands between the Company label and its field.
constexpr const char* kColours[] = {
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "flllllllllllllllllleeeeeeeeeeeeffllllllllllllllleeeeeeeeeeeeeeeeeeeeeeeeeeeeeeff",
    "flllllllllllllllllleeeeeeeeeeeeffllllllllllllllleeeeeeeeeeeeeeeeeeeeeeeeeeeeeeff",
    "fffffffffffffffffffffffffffffffffllllllllllllllfeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeff",
    "flllllllllllllllllleeeeeeeeeeeeffllllllllllllllleeeeeeeeeeeeeeeeeeeeeeeeeeeeeeff",
    "flllllllllllllllllleeeeeeeeeeeeffllllllllllllllleeeeeeeeeeeeeeeeeeeeeeeeeeeeeeff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "flllllllllllllfflllllllllllllffffffffffffffffffffffllllllllllfllllllfllllllllllf",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "ffeeeeeeeeeeeefffeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeefffeeeeeeeefffeeeefffeeeeeeeeff",
    "ffeeeeeeeeeeeefffeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeefffeeeeeeeefffeeeefffeeeeeeeeff",
    "ffeeeeeeeeeeeefffeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeefffeeeeeeeefffeeeefffeeeeeeeeff",
    "ffeeeeeeeeeeeefffeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeefffeeeeeeeefffeeeefffeeeeeeeeff",
    "ffeeeeeeeeeeeefffeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeefffeeeeeeeefffeeeefffeeeeeeeeff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffllllllllllllleeeeeeeeeeeeff",
    "fffllllllllllllllllllleeeeeeeeeeeeeeeeeeeeeeeeeffffffllllllllllllleeeeeeeeeeeeff",
    "fffllllllllllllllllllleeeeeeeeeeeeeeeeeeeeeeeeeffffffllllllllllllleeeeeeeeeeeeff",
    "fffllllllllllllllllllleeeeeeeeeeeeeeeeeeeeeeeeeffffffllllllllllllleeeeeeeeeeeeff",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffllllllllllllleeeeeeeeeeeeff",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};

// Merges the two tables into one grid, cell by cell. The screen tests and the scenario file test
// both compare against this result, so a change to either table changes what all of them expect.
ScreenGrid ExpectedForm() {
    struct Colours {
        char key;
        int foreground, background;
    };
    // Colour pair for each letter of kColours. A letter missing from this list matches nothing
    // below, and its cell would keep the grid's starting 0 on 0.
    const Colours colours[] = {{'f', 7, 1}, {'l', 2, 1}, {'e', 6, 3}, {'k', 7, 4}};
    // The loop stops at row 23, so rows 24 and 25 keep these starting colours.
    ScreenGrid grid(0, 0);
    for (int row = 1; row <= 23; ++row) {
        // A box-drawing character takes three bytes in UTF-8 but one in code page 437. The top
        // frame row shrinks from 240 bytes to 80, and after that byte column - 1 is the cell of
        // that column.
        const std::string cells = Utf8ToCp437(kPicture[row - 1]);
        const std::string keys = kColours[row - 1];
        // Both strings must hold exactly 80 bytes, because the loop below reads indexes 0 to 79 of
        // each.
        EXPECT_EQ(cells.size(), 80u) << row;
        EXPECT_EQ(keys.size(), 80u) << row;
        for (int column = 1; column <= 80; ++column) {
            for (const Colours& c : colours) {
                if (c.key != keys[static_cast<std::size_t>(column - 1)]) continue;
                // The cast keeps codes above 127 positive where char is signed: the double
                // horizontal line is 205 and would otherwise arrive as -51.
                grid.Put(row, column, static_cast<unsigned char>(cells[column - 1]), c.foreground,
                         c.background);
            }
        }
    }
    return grid;
}

// Starts each test with colours and a border unlike the form's own, so a match shows that the form
// sets them itself.
class InvoiceFormTest : public ::testing::Test {
  protected:
    InvoiceFormTest() : platform_(front_) {
        front_.EndWhenStepsRunOut();
        platform_.Text().KeyLegendOff();
        platform_.Text().Color(14, 1);
        // Differs from the border colour 0 expected below, so a form that left the border alone
        // would fail.
        platform_.Text().Border(5);
    }
    // Must stay declared before platform_, which is constructed from it: members are initialised
    // in declaration order and destroyed in reverse.
    testing::ScriptedFrontEnd front_{testing::kPollSteps};
    Platform platform_;
};

TEST_F(InvoiceFormTest, ShowsTheWholeFormCellForCell) {
    // Guards against a check that never runs: its expectations would then be skipped and the test
    // would pass without comparing anything.
    bool checked = false;
    // Queued ahead of ESC, so the comparison happens while the form is still waiting for a key.
    // The captured locals outlive the call that plays the script.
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
    // Scan codes 59 to 68 are F1 to F10. The three pushed after them are F11 (133), F12 (134) and
    // the up arrow (72).
    for (int scan = 59; scan <= 68; ++scan) typed.push_back(ExtendedKey(scan));
    typed.push_back(ExtendedKey(133));
    typed.push_back(ExtendedKey(134));
    typed.push_back(ExtendedKey(72));
    front_.Keys(typed);
    // The x behind ESC is a marker: if the form read past ESC, the final poll would not find it.
    front_.Keys({"\x1b", "x"});
    ShowInvoiceForm(platform_);
    // Compared after the return, so it covers both the discarded keys and the exit, neither of
    // which may alter a cell.
    EXPECT_TRUE(SameScreen(platform_.TextView(), ExpectedForm()));
    EXPECT_EQ(platform_.Keys().Poll(), "x");
}

// The scenario of the real program compares its snapshots with these files; they must be the
// form of the picture above.
TEST(InvoiceFormScenario, ExpectedFilesAreTheForm) {
    // One grid serves both snapshots: the one after typing must equal the first, since discarded
    // keys change neither characters nor colours.
    ScreenGrid form = ExpectedForm();
    EXPECT_EQ(ScenarioFile("invoice_form", "form.txt"), GridText(form));
    EXPECT_EQ(ScenarioFile("invoice_form", "form.attr"), GridAttr(form));
    EXPECT_EQ(ScenarioFile("invoice_form", "typed.txt"), GridText(form));
    EXPECT_EQ(ScenarioFile("invoice_form", "typed.attr"), GridAttr(form));
}

}  // namespace
}  // namespace corvane::demos_graphics
