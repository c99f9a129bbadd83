// Graphics modes in a terminal: the picture is fitted into the terminal's cells, and each
// cell shows two colours in a pattern of sub-cells (two half blocks, four quadrants or six
// sextants). A cell takes the colour most of its pixels have as its background (the darker
// of two as frequent) and the colour that stands out from it as its foreground, so thin
// lines keep their colour.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::platform {

// The terminal cells a picture takes, centred.
struct PictureArea {
    int left = 0;  // first terminal column
    int top = 0;   // first terminal row
    int cols = 0;
    int rows = 0;
};

// The area for a picture with a text grid of `gridCols` x `gridRows`: as large as fits at
// 4:3 (a cell taken as twice as high as wide), widened and heightened up to the text grid
// where the terminal has room, so that every text cell has a terminal cell of its own.
PictureArea FitPicture(int gridCols, int gridRows, int termCols, int termRows);

// A picture of palette indices, row by row from the top-left pixel.
struct IndexedPicture {
    const uint8_t* pixels = nullptr;
    const uint32_t* palette = nullptr;  // 256 colours as 0xRRGGBB
    int width = 0;
    int height = 0;
};

// How a cell is divided: `cols` x `rows` sub-cells.
struct CellDivision {
    int cols = 1;
    int rows = 2;
};
inline constexpr CellDivision kHalfBlocks{1, 2};
inline constexpr CellDivision kQuadrants{2, 2};
inline constexpr CellDivision kSextants{2, 3};

struct ArtCell {
    uint32_t foreground = 0;  // 0xRRGGBB
    uint32_t background = 0;
    // Bit (row x division cols + col) set: that sub-cell shows the foreground. Never all
    // bits: a cell of one colour has pattern 0 and that colour as its background.
    uint8_t pattern = 0;
};

// The cells of `picture` in `area` (area.cols x area.rows, row by row). A sub-cell shows
// the foreground when any of its pixels is nearer to the foreground than to the background.
std::vector<ArtCell> MakeBlockArt(const IndexedPicture& picture, PictureArea area,
                                  CellDivision division);

// The character that draws `pattern` with the foreground (block elements, or the sextants
// of Unicode's legacy computing symbols); a blank for pattern 0.
wchar_t BlockCharacter(CellDivision division, uint8_t pattern);

// For a terminal without colours: an ASCII character as bright as the cell looks (the
// share of its sub-cells in the foreground's brightness, the rest in the background's).
char ShadeCharacter(const ArtCell& cell, CellDivision division);

}  // namespace corvane::platform
