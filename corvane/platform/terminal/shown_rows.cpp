/*
 * Starts from the full list of row numbers and, in a terminal one row short, erases a single
 * entry; the cursor test comes first, so a visible cursor on the last row outranks a uniform row
 * above it.
 */
#include "corvane/platform/terminal/shown_rows.h"

#include <numeric>

namespace corvane::platform {
namespace {

bool Uniform(const TextScreen& screen, int row) {
    TextCell first = screen.Cell(row, 1);
    for (int c = 2; c <= screen.Columns(); ++c) {
        TextCell cell = screen.Cell(row, c);
        if (cell.character != first.character || cell.attribute != first.attribute) return false;
    }
    return true;
}

}  // namespace

std::vector<int> ShownRows(const TextScreen& screen, int terminalRows) {
    int rows = screen.Rows();
    // For 25 rows, 24 terminal rows pass and 23 give an empty list.
    if (terminalRows < rows - 1) return {};
    std::vector<int> shown(rows);
    std::iota(shown.begin(), shown.end(), 1);
    if (terminalRows >= rows) return shown;
    if (screen.CursorVisible() && screen.CursorRow() == rows) {
        shown.erase(shown.begin());
    } else if (rows >= 2 && Uniform(screen, rows - 1) && !Uniform(screen, rows)) {
        // end() - 2 is the next-to-last entry, which the rows >= 2 test guarantees.
        shown.erase(shown.end() - 2);
    } else {
        shown.pop_back();
    }
    return shown;
}

}  // namespace corvane::platform
