#include "corvane/platform/terminal/block_art.h"

#include "corvane/platform/terminal/terminal_colours.h"

#include <algorithm>
#include <array>
#include <bit>

namespace corvane::platform {
namespace {

// Bounds [begin, end) of the source pixels that fall on destination pixel `d`.
void SourceSpan(int d, int source, int dest, int* begin, int* end) {
    *begin = static_cast<int>(static_cast<long long>(d) * source / dest);
    *end = static_cast<int>(static_cast<long long>(d + 1) * source / dest);
    if (*end <= *begin) *end = *begin + 1;
}

// The source pixel spans of every sub-cell column or row of the area.
struct Spans {
    std::vector<int> begin, end;
};
Spans SpansOf(int source, int subCells) {
    Spans spans{std::vector<int>(subCells), std::vector<int>(subCells)};
    for (int i = 0; i < subCells; ++i)
        SourceSpan(i, source, subCells, &spans.begin[i], &spans.end[i]);
    return spans;
}

// One cell at a time: the counts of the colours its pixels have.
class CellColours {
  public:
    void Count(uint8_t index) {
        if (counts_[index]++ == 0) present_.push_back(index);
    }
    // The most frequent colour, and the most frequent other one (the first when alone); of
    // two colours as frequent, the darker one comes first.
    void Rank(const uint32_t* palette, int* first, int* second) const {
        auto before = [&](int a, int b) {
            if (counts_[a] != counts_[b]) return counts_[a] > counts_[b];
            return Brightness(palette[a]) < Brightness(palette[b]);
        };
        *first = *second = present_.front();
        for (uint8_t index : present_) {
            if (before(index, *first)) *first = index;
        }
        bool found = false;
        for (uint8_t index : present_) {
            if (index == *first || (found && !before(index, *second))) continue;
            *second = index;
            found = true;
        }
    }
    const std::vector<uint8_t>& Present() const { return present_; }
    void Reset() {
        for (uint8_t index : present_) counts_[index] = 0;
        present_.clear();
    }

  private:
    std::array<int, 256> counts_{};
    std::vector<uint8_t> present_;
};

}  // namespace

PictureArea FitPicture(int gridCols, int gridRows, int termCols, int termRows) {
    // The picture in square half-cell pixels: as large as fits at 4:3.
    int pixelH = std::min(termRows * 2, termCols * 3 / 4);
    pixelH -= pixelH % 2;
    PictureArea area;
    area.cols = std::max(pixelH * 4 / 3, std::min(gridCols, termCols));
    area.rows = std::max(pixelH / 2, std::min(gridRows, termRows));
    if (area.cols <= 0 || area.rows <= 0) return PictureArea{};
    area.left = (termCols - area.cols) / 2;
    area.top = (termRows - area.rows) / 2;
    return area;
}

std::vector<ArtCell> MakeBlockArt(const IndexedPicture& picture, PictureArea area,
                                  CellDivision division) {
    std::vector<ArtCell> cells(static_cast<size_t>(std::max(area.cols, 0)) *
                               std::max(area.rows, 0));
    if (cells.empty()) return cells;
    Spans xs = SpansOf(picture.width, area.cols * division.cols);
    Spans ys = SpansOf(picture.height, area.rows * division.rows);
    CellColours colours;
    bool nearForeground[256] = {};
    auto visitSubCell = [&](int cellX, int cellY, int sub, auto visit) {
        int sx = cellX * division.cols + sub % division.cols;
        int sy = cellY * division.rows + sub / division.cols;
        for (int y = ys.begin[sy]; y < ys.end[sy]; ++y) {
            const uint8_t* row = picture.pixels + static_cast<size_t>(y) * picture.width;
            for (int x = xs.begin[sx]; x < xs.end[sx]; ++x) visit(row[x]);
        }
    };
    int subCells = division.cols * division.rows;
    for (int cellY = 0; cellY < area.rows; ++cellY) {
        for (int cellX = 0; cellX < area.cols; ++cellX) {
            for (int sub = 0; sub < subCells; ++sub)
                visitSubCell(cellX, cellY, sub, [&](uint8_t index) { colours.Count(index); });
            int background, foreground;
            colours.Rank(picture.palette, &background, &foreground);
            ArtCell& cell = cells[static_cast<size_t>(cellY) * area.cols + cellX];
            cell.background = picture.palette[background];
            cell.foreground = picture.palette[foreground];
            for (uint8_t index : colours.Present()) {
                uint32_t rgb = picture.palette[index];
                nearForeground[index] =
                    index == foreground ||
                    ColourDistance(rgb, cell.foreground) < ColourDistance(rgb, cell.background);
            }
            if (foreground != background) {
                for (int sub = 0; sub < subCells; ++sub) {
                    bool shown = false;
                    visitSubCell(cellX, cellY, sub,
                                 [&](uint8_t index) { shown = shown || nearForeground[index]; });
                    if (shown) cell.pattern |= static_cast<uint8_t>(1u << sub);
                }
            }
            if (cell.pattern == (1u << subCells) - 1) cell = {cell.background, cell.foreground, 0};
            colours.Reset();
        }
    }
    return cells;
}

wchar_t BlockCharacter(CellDivision division, uint8_t pattern) {
    if (pattern == 0) return L' ';
    if (division.cols == 1) {
        // Bit 0 the upper half, bit 1 the lower one.
        return pattern == 1 ? L'\u2580' : pattern == 2 ? L'\u2584' : L'\u2588';
    }
    if (division.rows == 2) {
        // Bits: 1 upper left, 2 upper right, 4 lower left, 8 lower right.
        static constexpr wchar_t kQuadrantCharacters[16] = {
            L' ',      L'\u2598', L'\u259D', L'\u2580', L'\u2596', L'\u258C', L'\u259E', L'\u259B',
            L'\u2597', L'\u259A', L'\u2590', L'\u259C', L'\u2584', L'\u2599', L'\u259F', L'\u2588'};
        return kQuadrantCharacters[pattern & 15];
    }
    // The sextants U+1FB00-1FB3B in the order of their bit patterns, leaving out the two
    // that are the left and right half blocks.
    constexpr uint8_t kLeftHalf = 1 | 4 | 16, kRightHalf = 2 | 8 | 32;
    if (pattern == kLeftHalf) return L'\u258C';
    if (pattern == kRightHalf) return L'\u2590';
    if (pattern == 63) return L'\u2588';
    int skipped = (pattern > kLeftHalf) + (pattern > kRightHalf);
    return static_cast<wchar_t>(0x1FB00 + pattern - 1 - skipped);
}

char ShadeCharacter(const ArtCell& cell, CellDivision division) {
    static constexpr char kShades[] = " .:-=+*#%@";
    constexpr int kLevels = sizeof kShades - 1;
    int subCells = division.cols * division.rows;
    int lit = std::popcount(static_cast<unsigned>(cell.pattern));
    int level =
        (Brightness(cell.foreground) * lit + Brightness(cell.background) * (subCells - lit)) /
        subCells;
    int shade = level * kLevels / 256;
    // A line brighter than its surroundings stays visible, however thin.
    if (shade == 0 && lit > 0 && Brightness(cell.foreground) > Brightness(cell.background))
        shade = 1;
    return kShades[shade];
}

}  // namespace corvane::platform
