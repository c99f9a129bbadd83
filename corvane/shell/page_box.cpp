/*
 * Draws the frame and shadow of a box, then the lines of one page from the page store. The page's
 * height, not its number of lines, sets the size of the box, so spare rows stay blank for an
 * answer.
 */
#include "corvane/shell/page_box.h"

#include <string>

#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/platform.h"

namespace corvane::shell {

using namespace corvane::platform::cp437;
namespace {

// Both forms are 13 characters long, so the bottom border stays 2 + 13 + 48 = 63 wide between its
// corners.
std::string Footer(PageForm form) {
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

    screen.PrintAt(topRow, 8, hl, fg,
                   kDoubleTopLeft + std::string(63, kDoubleHorizontal) + kDoubleTopRight);
    std::string inside = kDoubleVertical + std::string(63, ' ') + kDoubleVertical;
    for (int row = topRow + 1; row <= topRow + n; ++row) {
        // The black cell in column 7 is the shadow, left of the frame in columns 8 to 72.
        screen.PrintAt(row, 7, 0, 0, " ");
        screen.PrintAt(row, 8, hl, fg, inside);
    }
    screen.PrintAt(topRow + n + 1, 7, 0, 0, " ");
    screen.PrintAt(topRow + n + 1, 8, hl, fg,
                   kDoubleBottomLeft + std::string(2, kDoubleHorizontal) + Footer(form) +
                       std::string(48, kDoubleHorizontal) + kDoubleBottomRight);
    screen.PrintAt(topRow + n + 2, 7, 0, 0, std::string(65, ' '));

    screen.Color(colours.bg, colours.fg);
    int row = topRow + 1;
    for (std::string_view line : page.lines) {
        // A line of 62 characters from column 10 ends at column 71, just inside the border.
        screen.PrintAt(row++, 10, line, true);
    }
    if (form == PageForm::kWaiting) platform.Keys().WaitKey();
}

}  // namespace corvane::shell
