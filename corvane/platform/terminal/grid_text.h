// Text printed on a graphics mode's text grid, shown as real characters over the block
// picture in a terminal: each run of printed characters of a grid row is written on the
// terminal row in the middle of that grid row, centred over the cells the run covers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/terminal/block_art.h"

namespace corvane::platform {

// A character for one terminal cell, relative to the picture's area (0-based).
struct PlacedCharacter {
    int row = 0;
    int col = 0;
    PrintedCell cell;  // character and palette indices; a blank between and around runs
};

// The characters of `grid` (gridCols x gridRows, row by row; empty where nothing printed
// shows) placed in `area`. Where the area has more columns than the grid, a run is centred
// in the columns of its cells and the rest of them are blanks in the run's background;
// where two grid rows fall on one terminal row, the lower one is shown.
std::vector<PlacedCharacter> PlaceGridText(const std::vector<std::optional<PrintedCell>>& grid,
                                           int gridCols, int gridRows, PictureArea area);

}  // namespace corvane::platform
