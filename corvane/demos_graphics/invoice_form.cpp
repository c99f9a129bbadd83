/*
 * Paints a static form in layers on a cleared text screen: the box-drawing frame, the labels, two
 * key lines and finally the coloured entry fields. The frame is built as 21 strings of 80
 * characters and printed from the top, whereas labels and fields come from tables of absolute
 * positions. These positions must agree with the column rules of the frame, since nothing checks
 * one against the other. Afterwards keys are read until ESC, and the form is left on the screen.
 */
#include "corvane/demos_graphics/invoice_form.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "corvane/demos_graphics/key_polling.h"
#include "corvane/demos_graphics/text_line.h"
#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/text_screen.h"

namespace corvane::demos_graphics {

using namespace corvane::platform::cp437;

namespace {

constexpr int kItemColumns[4] = {16, 51, 62, 69};  // item table column rules

TextLine Uprights(std::initializer_list<int> columns) {
    TextLine line(80);
    for (int column : columns) line.Put(column, kDoubleVertical);
    return line;
}

// A double rule across the item table (rows 7, 9 and 15) with `joints` at its column rules.
std::string ItemRule(const int joints[4]) {
    TextLine line(80);
    line.Put(1, kDoubleTeeRight).Fill(2, 79, kDoubleHorizontal).Put(80, kDoubleTeeLeft);
    for (int i = 0; i < 4; ++i) line.Put(kItemColumns[i], joints[i]);
    return line.Str();
}

// Serves rows 16 to 20. The single-line box spans columns 3-49, inside the compartment that the
// double rule at column 51 closes; a horizontal line as fill gives an edge, a blank gives a middle
// row.
std::string PaymentBoxLine(int left, int fill, int right) {
    TextLine line = Uprights({1, 51, 80});
    line.Put(3, left).Fill(4, 48, fill).Put(49, right);
    return line.Str();
}

// The top or bottom edge: a double line with one joint.
std::string EdgeRow(int left, int jointColumn, int joint, int right) {
    return TextLine(80)
        .Put(1, left)
        .Fill(2, 79, kDoubleHorizontal)
        .Put(jointColumn, joint)
        .Put(80, right)
        .Str();
}

// Rows 1-21 of the frame, top to bottom.
std::vector<std::string> FrameRows() {
    const std::string header = Uprights({1, 33, 80}).Str();
    const std::string itemLine = Uprights({1, 16, 51, 62, 69, 80}).Str();
    const int underHeader[4] = {kDoubleTeeDown, kDoubleTeeDown, kDoubleTeeDown, kDoubleTeeDown};
    const int underTitles[4] = {kDoubleCross, kDoubleCross, kDoubleCross, kDoubleCross};
    // Column 51 gets a cross because its rule runs on beside the payment box down to row 21; the
    // rules at 16, 62 and 69 end here and get a tee.
    const int underItems[4] = {kDoubleTeeUp, kDoubleCross, kDoubleTeeUp, kDoubleTeeUp};
    std::vector<std::string> rows;
    rows.push_back(EdgeRow(kDoubleTopLeft, 33, kDoubleTeeDown, kDoubleTopRight));
    rows.insert(rows.end(), 2, header);
    // Row 4 divides the left half of the header alone: a full-width rule is laid first, then
    // columns 34-79 are blanked, which keeps the joint at 33 and the upright at 80.
    rows.push_back(TextLine(80)
                       .Text(1, EdgeRow(kDoubleTeeRight, 33, kDoubleTeeLeft, kDoubleVertical))
                       .Fill(34, 79, ' ')
                       .Str());
    rows.insert(rows.end(), 2, header);
    // The header divider at column 33 is not an item column, so its closing tee is put over the
    // finished rule.
    rows.push_back(TextLine(80).Text(1, ItemRule(underHeader)).Put(33, kDoubleTeeUp).Str());
    rows.push_back(itemLine);
    rows.push_back(ItemRule(underTitles));
    rows.insert(rows.end(), 5, itemLine);
    rows.push_back(ItemRule(underItems));
    rows.push_back(PaymentBoxLine(kCornerTopLeft, kLineHorizontal, kCornerTopRight));
    rows.insert(rows.end(), 3, PaymentBoxLine(kLineVertical, ' ', kLineVertical));
    rows.push_back(PaymentBoxLine(kCornerBottomLeft, kLineHorizontal, kCornerBottomRight));
    rows.push_back(EdgeRow(kDoubleBottomLeft, 51, kDoubleTeeUp, kDoubleBottomRight));
    return rows;
}

// Rows are placed by their order, not by number, so one row more or less in FrameRows would shift
// what follows against the labels and fields.
void PrintFrame(TextScreen& screen) {
    screen.Color(7, 1);
    screen.Locate(1, 1);
    for (const std::string& row : FrameRows()) screen.Print(row, true);
}

struct Label {
    int row, column;
    const char* text;
};

// A label has to end before its field, which is painted later and would cover the excess. The
// first one has 18 characters, fills columns 2-19, and its field starts at 20.
constexpr Label kLabels[] = {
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

// Both row bounds are included.
struct Field {
    int firstRow, lastRow, column, width;
};

// Item fields keep one blank column to the rules on either side: column 18 with width 32 covers
// 18-49, between the rules at 16 and 51.
constexpr Field kFields[] = {
    {2, 3, 20, 12},  {5, 6, 20, 12},  {2, 6, 49, 30},  {10, 14, 3, 12},  {10, 14, 18, 32},
    {10, 14, 53, 8}, {10, 14, 64, 4}, {10, 14, 71, 8}, {16, 20, 67, 12}, {17, 19, 23, 25},
};

}  // namespace

void DrawInvoiceForm(TextScreen& screen) {
    screen.Color(0, 0);
    screen.Border(0);
    screen.Cls();
    PrintFrame(screen);
    screen.Color(2, 1);
    for (const Label& label : kLabels) screen.PrintAt(label.row, label.column, label.text);
    screen.Color(7, 4);
    screen.PrintAt(
        22, 1, " F1 All    F2 Write  F3 Read   F4 Load  F5 Srch  F6 Delete All       (ESC) Exit ");
    screen.PrintAt(
        23, 1, " F6        F7        F8        F9       F10      F11      F12      Rcd #:       ");
    screen.Color(6, 3);
    for (const Field& field : kFields) {
        for (int row = field.firstRow; row <= field.lastRow; ++row) {
            screen.PrintAt(row, field.column,
                           std::string(static_cast<std::size_t>(field.width), ' '));
        }
    }
}

void ShowInvoiceForm(Platform& platform) {
    DrawInvoiceForm(platform.Text());
    // The condition does the work: it takes one key per turn and drops it unless it is ESC.
    while (!IsEscape(PollForKey(platform.Keys()))) {
    }
}

}  // namespace corvane::demos_graphics
