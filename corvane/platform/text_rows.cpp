/*
 * Turns the character grid of the text screen into trimmed UTF-8 rows, converting it cell by cell
 * from code page 437.
 */
#include "corvane/platform/text_rows.h"

#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/text_screen.h"

namespace corvane::platform {

std::vector<std::string> LastTextRows(const Platform& platform) {
    std::vector<std::string> rows;
    if (platform.GraphicsView().Active()) return rows;
    const TextScreen& screen = platform.TextView();
    for (int r = 1; r <= screen.Rows(); ++r) {
        std::string row;
        for (int c = 1; c <= screen.Columns(); ++c) row += Cp437ToUtf8(screen.Cell(r, c).character);
        // For an all-blank row find_last_not_of gives npos; npos + 1 wraps to 0 and the whole row
        // is erased.
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace corvane::platform
