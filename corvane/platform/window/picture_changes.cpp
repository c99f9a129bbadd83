#include "corvane/platform/window/picture_changes.h"

#include <algorithm>
#include <cstring>

namespace corvane::platform {
namespace {

const uint32_t* Row(const DisplayPicture& picture, int y) {
    return picture.pixels.data() + static_cast<size_t>(y) * picture.width;
}

// Marks in `dirty` the tiles of rows [y0, y1) that differ.
void MarkChangedTiles(const DisplayPicture& now, const DisplayPicture& shown, int y0, int y1,
                      std::vector<bool>& dirty) {
    const size_t rowBytes = sizeof(uint32_t) * now.width;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* a = Row(now, y);
        const uint32_t* b = Row(shown, y);
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        for (size_t t = 0; t < dirty.size(); ++t) {
            if (dirty[t]) continue;
            int x0 = static_cast<int>(t) * kChangeTileW;
            int count = std::min(kChangeTileW, now.width - x0);
            dirty[t] = std::memcmp(a + x0, b + x0, sizeof(uint32_t) * count) != 0;
        }
    }
}

// Adds the run of columns [x0, x0 + w) of the band [y0, y0 + h) to `regions`: it lengthens
// a region of the band above (listed in `above`) that covers the same columns. The region
// that holds the run is listed in `here`.
void AddRun(std::vector<PixelRect>& regions, const std::vector<size_t>& above,
            std::vector<size_t>& here, PixelRect run) {
    for (size_t i : above) {
        PixelRect& r = regions[i];
        if (r.x == run.x && r.w == run.w) {
            r.h += run.h;
            here.push_back(i);
            return;
        }
    }
    here.push_back(regions.size());
    regions.push_back(run);
}

// Units of change across the picture: its text cells when both pictures hold the same
// layout of cell looks (they then differ exactly where a cell's look does), else tiles.
struct ChangeUnits {
    int width;    // pixels
    int columns;  // text columns, 0 for tiles
};

ChangeUnits UnitsOf(const DisplayPicture& now, const DisplayPicture& shown) {
    if (!now.cellLooks.empty() && now.cellLooks.size() == shown.cellLooks.size() &&
        now.cellLooks[0] == shown.cellLooks[0]) {
        int columns = static_cast<int>(now.cellLooks[0] & 0xFF);
        return {now.width / columns, columns};
    }
    return {kChangeTileW, 0};
}

// Marks in `dirty` the cells of text row `row` (0-based) whose looks differ.
void MarkChangedCells(const DisplayPicture& now, const DisplayPicture& shown, int row, int columns,
                      std::vector<bool>& dirty) {
    size_t first = 1 + static_cast<size_t>(row) * columns;
    if (first + columns > now.cellLooks.size()) return;  // rows below the text are unchanged
    for (int c = 0; c < columns; ++c) {
        dirty[c] = now.cellLooks[first + c] != shown.cellLooks[first + c];
    }
}

// Shrinks `r` to the box around its pixels that differ; w 0 when none does (a cell whose
// look changed without a visible difference, a blank in another foreground colour).
void TrimToChangedPixels(const DisplayPicture& now, const DisplayPicture& shown, PixelRect& r) {
    auto rowDiffers = [&](int y) {
        return std::memcmp(Row(now, y) + r.x, Row(shown, y) + r.x, sizeof(uint32_t) * r.w) != 0;
    };
    int top = r.y, bottom = r.y + r.h;
    while (top < bottom && !rowDiffers(top)) ++top;
    while (bottom > top && !rowDiffers(bottom - 1)) --bottom;
    if (top == bottom) {
        r.w = 0;
        return;
    }
    int left = r.x + r.w, right = r.x;
    for (int y = top; y < bottom; ++y) {
        const uint32_t* a = Row(now, y);
        const uint32_t* b = Row(shown, y);
        for (int x = r.x; x < left; ++x) {
            if (a[x] != b[x]) left = x;
        }
        for (int x = r.x + r.w - 1; x >= right; --x) {
            if (a[x] != b[x]) right = x + 1;
        }
    }
    r = PixelRect{left, top, right - left, bottom - top};
}

}  // namespace

std::vector<PixelRect> ChangedRegions(const DisplayPicture& now, const DisplayPicture& shown) {
    const ChangeUnits units = UnitsOf(now, shown);
    std::vector<PixelRect> regions;
    std::vector<bool> dirty((now.width + units.width - 1) / units.width);
    std::vector<size_t> above, here;  // the regions that reach down to a band's top, its end
    for (int y0 = 0; y0 < now.height; y0 += kChangeTileH) {
        int h = std::min(kChangeTileH, now.height - y0);
        std::fill(dirty.begin(), dirty.end(), false);
        if (units.columns > 0) {
            MarkChangedCells(now, shown, y0 / kChangeTileH, units.columns, dirty);
        } else {
            MarkChangedTiles(now, shown, y0, y0 + h, dirty);
        }
        here.clear();
        for (size_t t = 0; t < dirty.size();) {
            size_t end = t;
            while (end < dirty.size() && dirty[end]) ++end;
            if (end == t) {
                ++t;
                continue;
            }
            int x0 = static_cast<int>(t) * units.width;
            int x1 = std::min(static_cast<int>(end) * units.width, now.width);
            AddRun(regions, above, here, PixelRect{x0, y0, x1 - x0, h});
            t = end;
        }
        std::swap(above, here);
    }
    if (units.columns > 0) {
        // A new glyph covers only part of its cells: the rest need not be scaled again.
        for (PixelRect& r : regions) TrimToChangedPixels(now, shown, r);
        std::erase_if(regions, [](const PixelRect& r) { return r.w == 0; });
    }
    return regions;
}

void CopyRegions(const DisplayPicture& from, const std::vector<PixelRect>& regions,
                 DisplayPicture& to) {
    for (const PixelRect& r : regions) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            const size_t at = static_cast<size_t>(y) * from.width + r.x;
            std::copy_n(from.pixels.data() + at, r.w, to.pixels.data() + at);
        }
    }
    to.cellLooks = from.cellLooks;
}

}  // namespace corvane::platform
