/*
 * Draws a page from the page store as a box: frame and interior first, row by row with a shadow at
 * the left and below, then the text on top. The page's height, not its number of lines, sets the
 * size of the box.
 */
#include "corvane/shell/page_box.h"

#include <string>

#include "corvane/platform/platform.h"
#include "corvane/shell/cp437.h"
#include "corvane/shell/write_at.h"

namespace corvane::shell {
namespace {

std::string Footer(PageForm form) {
    // Both forms are 13 characters, so the bottom border keeps its interior width: 2 + 13 + 48 =
    // 63.
    return form == PageForm::kWaiting ? std::string(" press a key ")
                                      : std::string(13, kDoubleHorizontal);
}

}  // namespace

void ShowPageBox(platform::Platform& platform, const MenuSettings& settings, PageId id, int topRow,
                 PageForm form) {
    platform::TextScreen& screen = platform.Text();
    PaintColours colours = ColoursOf(settings);
    const int hl = colours.hl, fg = colours.fg;
    Page page = FindPage(id);
    const int n = page.height;

    WriteAt(screen, topRow, 8, hl, fg,
            kDoubleTopLeft + std::string(63, kDoubleHorizontal) + kDoubleTopRight);
    std::string inside = kDoubleVertical + std::string(63, ' ') + kDoubleVertical;
    // With topRow 3 and height 14 the interior is rows 4-17, the bottom border 18 and the shadow
    // 19.
    for (int row = topRow + 1; row <= topRow + n; ++row) {
        WriteAt(screen, row, 7, 0, 0, " ");
        WriteAt(screen, row, 8, hl, fg, inside);
    }
    WriteAt(screen, topRow + n + 1, 7, 0, 0, " ");
    WriteAt(screen, topRow + n + 1, 8, hl, fg,
            kDoubleBottomLeft + std::string(2, kDoubleHorizontal) + Footer(form) +
                std::string(48, kDoubleHorizontal) + kDoubleBottomRight);
    WriteAt(screen, topRow + n + 2, 7, 0, 0, std::string(65, ' '));

    screen.Color(colours.bg, colours.fg);
    int row = topRow + 1;
    for (std::string_view line : page.lines) {
        // Text starts at column 10, so a 62-character line ends at 71, just inside the border at
        // 72.
        screen.Locate(row++, 10);
        screen.Print(line, true);
    }
    if (form == PageForm::kWaiting) platform.Keys().WaitKey();
}

}  // namespace corvane::shell
