/*
 * Turns the grid's optional cells into a flat list of terminal characters. PlaceGridText splits
 * each grid row into unbroken runs, and PlaceRun spreads each run over the terminal columns its
 * cells cover. An area narrower than the grid gives an empty list, so a run has at least one
 * column per character.
 */
#include "corvane/platform/terminal/grid_text.h"

#include <algorithm>

namespace corvane::platform {
namespace {

// The first terminal column (relative to the area) of grid column `column` (0-based).
int ColumnStart(int column, int gridCols, int areaCols) {
    return static_cast<int>(static_cast<long long>(column) * areaCols / gridCols);
}

void PlaceRun(const std::optional<PrintedCell>* run, int length, int firstColumn, int row,
              int gridCols, PictureArea area, std::vector<PlacedCharacter>& placed) {
    int begin = ColumnStart(firstColumn, gridCols, area.cols);
    int end = ColumnStart(firstColumn + length, gridCols, area.cols);
    // Five grid columns of 40 precede a run of 3 in an area of 100: it covers columns 12 to 19 and
    // its text starts at 14.
    int start = begin + (end - begin - length) / 2;
    for (int col = begin; col < end; ++col) {
        // Clamping gives the blanks on either side the colours of the run's nearest end character.
        int index = std::clamp(col - start, 0, length - 1);
        PrintedCell cell = *run[index];
        if (col - start != index) cell.character = ' ';
        placed.push_back({row, col, cell});
    }
}

}  // namespace

std::vector<PlacedCharacter> PlaceGridText(const std::vector<std::optional<PrintedCell>>& grid,
                                           int gridCols, int gridRows, PictureArea area) {
    std::vector<PlacedCharacter> placed;
    if (gridCols <= 0 || gridRows <= 0 || area.cols < gridCols) return placed;
    for (int r = 0; r < gridRows; ++r) {
        // With 25 grid rows on 20 terminal rows, r = 2 and r = 3 both give row 2. Both stay in the
        // list, so the caller must draw in order for the lower one to win.
        int row = static_cast<int>((2LL * r + 1) * area.rows / (2LL * gridRows));
        const std::optional<PrintedCell>* cells = &grid[static_cast<size_t>(r) * gridCols];
        for (int c = 0; c < gridCols;) {
            if (!cells[c]) {
                ++c;
                continue;
            }
            int length = 1;
            while (c + length < gridCols && cells[c + length]) ++length;
            PlaceRun(cells + c, length, c, row, gridCols, area, placed);
            c += length;
        }
    }
    return placed;
}

}  // namespace corvane::platform
