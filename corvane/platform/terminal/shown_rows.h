// Which rows of the text screen a terminal shows: all of them when it has room, and in a
// terminal one row short (80x24) all but one, chosen by what the rows hold.
#pragma once

#include <vector>

#include "corvane/platform/text_screen.h"

namespace corvane::platform {

// The text rows (1-based) shown on the terminal's rows, top to bottom; empty when the
// terminal has fewer than screen.Rows() - 1 rows. One row short:
// - the cursor is shown on the last row (a prompt at the bottom): rows 2 to the last, the
//   picture moved up by one row so the cursor's row is seen;
// - otherwise, when the next-to-last row holds one character in one colour all across (a
//   background) and the last row does not (a footer, a status line): every row but the
//   next-to-last, the footer taking its place;
// - otherwise every row but the last.
std::vector<int> ShownRows(const TextScreen& screen, int terminalRows);

}  // namespace corvane::platform
