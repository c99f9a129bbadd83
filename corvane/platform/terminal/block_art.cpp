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
    // When enlarging, a span can come out empty; one pixel is the minimum, so AverageBox never
    // divides by zero.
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

// The cells of one picture, one at a time.
class CellMaker {
  public:
    CellMaker(const IndexedPicture& picture, PictureArea area, CellDivision division)
        : picture_(picture),
          division_(division),
          subCells_(division.cols * division.rows),
          xs_(SpansOf(picture.width, area.cols * division.cols)),
          ys_(SpansOf(picture.height, area.rows * division.rows)) {}

    ArtCell Make(int cellX, int cellY) {
        // First the colours of every pixel, noting the sub-cells of one colour only.
        for (int sub = 0; sub < subCells_; ++sub) {
            uniform_[sub] = true;
            first_[sub] = FirstPixel(cellX, cellY, sub);
            Visit(cellX, cellY, sub, [&](uint8_t index) {
                colours_.Count(index);
                uniform_[sub] = uniform_[sub] && index == first_[sub];
                return true;
            });
        }
        int background, foreground;
        colours_.Rank(picture_.palette, &background, &foreground);
        ArtCell cell{picture_.palette[foreground], picture_.palette[background], 0};
        if (foreground != background) {
            NoteNearForeground(cell, foreground);
            for (int sub = 0; sub < subCells_; ++sub) {
                if (ShowsForeground(cellX, cellY, sub))
                    cell.pattern |= static_cast<uint8_t>(1u << sub);
            }
        }
        colours_.Reset();
        if (cell.pattern == (1u << subCells_) - 1) return {cell.background, cell.foreground, 0};
        return cell;
    }

  private:
    // Calls visit(index) for the sub-cell's pixels while it returns true.
    template <typename Visitor>
    void Visit(int cellX, int cellY, int sub, Visitor visit) const {
        int sx = cellX * division_.cols + sub % division_.cols;
        int sy = cellY * division_.rows + sub / division_.cols;
        for (int y = ys_.begin[sy]; y < ys_.end[sy]; ++y) {
            const uint8_t* row = picture_.pixels + static_cast<size_t>(y) * picture_.width;
            for (int x = xs_.begin[sx]; x < xs_.end[sx]; ++x) {
                if (!visit(row[x])) return;
            }
        }
    }
    uint8_t FirstPixel(int cellX, int cellY, int sub) const {
        int sx = cellX * division_.cols + sub % division_.cols;
        int sy = cellY * division_.rows + sub / division_.cols;
        return picture_.pixels[static_cast<size_t>(ys_.begin[sy]) * picture_.width + xs_.begin[sx]];
    }
    void NoteNearForeground(const ArtCell& cell, int foreground) {
        for (uint8_t index : colours_.Present()) {
            uint32_t rgb = picture_.palette[index];
            nearForeground_[index] =
                index == foreground ||
                ColourDistance(rgb, cell.foreground) < ColourDistance(rgb, cell.background);
        }
    }
    // Whether any pixel of the sub-cell is nearer to the foreground than to the background.
    bool ShowsForeground(int cellX, int cellY, int sub) const {
        if (uniform_[sub]) return nearForeground_[first_[sub]];
        bool shown = false;
        Visit(cellX, cellY, sub, [&](uint8_t index) {
            shown = nearForeground_[index];
            return !shown;
        });
        return shown;
    }

    const IndexedPicture& picture_;
    CellDivision division_;
    int subCells_;
    Spans xs_, ys_;
    CellColours colours_;
    bool nearForeground_[256] = {};
    bool uniform_[6] = {};
    uint8_t first_[6] = {};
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
    CellMaker maker(picture, area, division);
    for (int cellY = 0; cellY < area.rows; ++cellY) {
        for (int cellX = 0; cellX < area.cols; ++cellX)
            cells[static_cast<size_t>(cellY) * area.cols + cellX] = maker.Make(cellX, cellY);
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
