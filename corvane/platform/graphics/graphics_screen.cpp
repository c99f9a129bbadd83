// GraphicsScreen: modes, colours, palette, viewport and window, coordinate mapping, text
// cells and read-back. The rasterisers are in graphics_drawing.cpp and flood_fill.cpp.
#include "corvane/platform/graphics/graphics_screen.h"

#include <algorithm>
#include <cstring>

#include "corvane/platform/graphics/pixel_rounding.h"

namespace corvane::platform {
namespace {

// Holds the screen as one colour index per pixel, with colours looked up through a separate
// palette, so a palette change recolours what is shown without rewriting pixels. SetMode sizes the
// buffers from the mode table and resets the state the other methods rely on. Logical points go
// through the window or viewport mapping to pixels and are then tested against clip_, which stays
// within the screen. Text cells skip both steps: PaintCell writes them on the grid and records
// them, and PrintedAt trusts a record only after comparing it with the pixels. A version counter
// tells front ends that something changed.
struct ModeInfo {
    int width;
    int height;
    int columns;
    int rows;
    GlyphSize glyphs;
};

ModeInfo InfoOf(GraphicsMode mode) {
    switch (mode) {
        case GraphicsMode::k640x480x16:
            return {640, 480, 80, 30, GlyphSize::k8x16};
        case GraphicsMode::k320x200x256:
            return {320, 200, 40, 25, GlyphSize::k8x8};
        case GraphicsMode::k640x350x16:
            return {640, 350, 80, 25, GlyphSize::k8x14};
        // With no rows or columns, the range checks in PaintCell and PrintedAt reject each cell
        // before they index the empty buffers.
        default:
            return {0, 0, 0, 0, GlyphSize::k8x8};
    }
}

// Calls visit(pixel, colour) for every pixel of a text cell (its top-left pixel at `origin`,
// rows `stride` pixels apart) with the colour the glyph of `cell` gives it, as long as visit
// returns true; false when it stopped early.
template <typename Pixel, typename Visit>
bool VisitGlyph(const CharacterRom& rom, GlyphSize glyphs, int stride, Pixel* origin,
                const PrintedCell& cell, Visit visit) {
    int cellWidth = GlyphWidth(glyphs);
    for (int y = 0; y < GlyphHeight(glyphs); ++y) {
        uint16_t bits = rom.Row(glyphs, cell.character, y);
        Pixel* pixels = origin + static_cast<size_t>(y) * stride;
        for (int x = 0; x < cellWidth; ++x) {
            // The leftmost pixel is the highest bit of the row: in an 8-pixel cell x = 0 reads bit
            // 7 and x = 7 reads bit 0.
            uint8_t colour = (bits >> (cellWidth - 1 - x)) & 1 ? cell.foreground : cell.background;
            if (!visit(pixels[x], colour)) return false;
        }
    }
    return true;
}

}  // namespace

GraphicsScreen::GraphicsScreen(std::shared_ptr<const CharacterRom> rom) : rom_(std::move(rom)) {
    ResetPalette();
}

void GraphicsScreen::SetMode(GraphicsMode mode) {
    ModeInfo info = InfoOf(mode);
    // Must come before ResetPalette, which picks the palette by mode_.
    mode_ = mode;
    width_ = info.width;
    height_ = info.height;
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    printed_.assign(static_cast<size_t>(info.columns) * info.rows, std::nullopt);
    fillVisited_.clear();
    fillVisited_.shrink_to_fit();
    ResetPalette();
    drawingColour_ = 15;
    // In kNone this becomes {0, 0, -1, -1}, an empty rectangle, so Point answers -1 for each
    // position.
    clip_ = {0, 0, width_ - 1, height_ - 1};
    relativeViewport_ = false;
    windowSet_ = false;
    // Needs the new clip_ and both flags cleared, or the point would be centred in the old
    // viewport or window.
    CentreCurrentPoint();
    Touch();
}

void GraphicsScreen::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    // The records must go too: a blank cell on background 0 would still match the cleared pixels,
    // and PrintedAt would go on reporting it.
    std::fill(printed_.begin(), printed_.end(), std::nullopt);
    CentreCurrentPoint();
    Touch();
}

void GraphicsScreen::ClearViewport() {
    FillRect(clip_, 0);
    CentreCurrentPoint();
}

void GraphicsScreen::SetDrawingColour(int colour) {
    drawingColour_ = NormalizeColour(colour);
}

void GraphicsScreen::SetBackground(int egaColour) {
    if (mode_ != GraphicsMode::k640x350x16 || egaColour < 0 || egaColour > 63) return;
    // SetPalette also updates background_, so the two stay equal whichever of them is called.
    SetPalette(0, egaColour);
}

int GraphicsScreen::NormalizeColour(int colour) const {
    // Tested before the modulo, which would turn -1 into 255.
    if (colour == kDefaultColour) return drawingColour_;
    int value = colour % 256;
    // The remainder of a negative number is negative in C++: -2 becomes 254, which the next line
    // makes 15 in a 16-colour mode. 256 becomes 0.
    if (value < 0) value += 256;
    if (mode_ != GraphicsMode::k320x200x256 && value > 15) value = 15;
    return value;
}

void GraphicsScreen::SetPalette(int entry, long value) {
    if (mode_ == GraphicsMode::k640x350x16) {
        if (entry < 0 || entry > 15 || value < 0 || value > 63) return;
        if (egaAttributes_[entry] == value) return;  // the same colour again: no change
        egaAttributes_[entry] = static_cast<int>(value);
        palette_[entry] = EgaColour(static_cast<int>(value));
        if (entry == 0) background_ = static_cast<int>(value);
    } else {
        int entries = mode_ == GraphicsMode::k320x200x256 ? 256 : 16;
        PaletteColour colour;
        // The entry is checked before the value is decoded, and decoding fills `colour` only on
        // success, so a rejected call leaves the palette and version as they were.
        if (mode_ == GraphicsMode::kNone || entry < 0 || entry >= entries ||
            !DecodePaletteValue(value, colour)) {
            return;
        }
        if (palette_[entry] == colour) return;
        palette_[entry] = colour;
    }
    Touch();
}

void GraphicsScreen::ResetPalette() {
    palette_ = DefaultVgaPalette();
    for (int i = 0; i < 16; ++i) {
        egaAttributes_[i] = DefaultEgaAttribute(i);
        // Only 640x350 replaces the first 16 VGA colours; the attribute numbers are reset in each
        // mode.
        if (mode_ == GraphicsMode::k640x350x16) palette_[i] = EgaColour(egaAttributes_[i]);
    }
    background_ = 0;
    Touch();
}

void GraphicsScreen::SetViewport(int x1, int y1, int x2, int y2, std::optional<int> fill,
                                 std::optional<int> border) {
    ApplyViewport(x1, y1, x2, y2, true, fill, border);
}

void GraphicsScreen::SetScreenViewport(int x1, int y1, int x2, int y2, std::optional<int> fill,
                                       std::optional<int> border) {
    ApplyViewport(x1, y1, x2, y2, false, fill, border);
}

void GraphicsScreen::ApplyViewport(int x1, int y1, int x2, int y2, bool relative,
                                   std::optional<int> fill, std::optional<int> border) {
    // Sorts the corners, then cuts them to the screen: in 320x200, x from 400 to 100 becomes 100
    // to 319. A rectangle wholly outside ends with left > right or top > bottom, and the previous
    // viewport stays in force.
    Rect rect{std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0),
              std::min(std::max(x1, x2), width_ - 1), std::min(std::max(y1, y2), height_ - 1)};
    if (rect.left > rect.right || rect.top > rect.bottom) return;  // nothing of it on screen
    if (border) {
        // The frame lies one pixel outside the new viewport and the drawing helpers clip to clip_,
        // so the whole screen is opened first. Sides that fall off the screen are dropped: a
        // full-screen viewport shows no frame.
        clip_ = {0, 0, width_ - 1, height_ - 1};
        uint8_t colour = static_cast<uint8_t>(NormalizeColour(*border));
        int left = rect.left - 1, top = rect.top - 1, right = rect.right + 1,
            bottom = rect.bottom + 1;
        DrawSpan(top, left, right, colour);
        DrawSpan(bottom, left, right, colour);
        DrawColumn(left, top, bottom, colour);
        DrawColumn(right, top, bottom, colour);
        Touch();
    }
    clip_ = rect;
    relativeViewport_ = relative;
    if (fill) FillRect(clip_, static_cast<uint8_t>(NormalizeColour(*fill)));
    CentreCurrentPoint();
}

void GraphicsScreen::ResetViewport() {
    clip_ = {0, 0, width_ - 1, height_ - 1};
    relativeViewport_ = false;
    CentreCurrentPoint();
}

void GraphicsScreen::SetWindow(float x1, float y1, float x2, float y2) {
    // ToPixelX, ToPixelY and PixelRadius divide by the window's extent, so equal bounds must not
    // be stored.
    if (!(x1 != x2) || !(y1 != y2)) return;
    windowX1_ = std::min(x1, x2);
    windowX2_ = std::max(x1, x2);
    windowY1_ = std::min(y1, y2);
    windowY2_ = std::max(y1, y2);
    windowSet_ = true;
    CentreCurrentPoint();
}

void GraphicsScreen::ResetWindow() {
    windowSet_ = false;
    CentreCurrentPoint();
}

void GraphicsScreen::CentreCurrentPoint() {
    // The current point is kept in logical coordinates, so with a window set it is the middle of
    // the world range, not a pixel position.
    if (windowSet_) {
        currentX_ = (windowX1_ + windowX2_) / 2;
        currentY_ = (windowY1_ + windowY2_) / 2;
        return;
    }
    // A viewport covering x 20 to 59 has its centre at 20 in relative coordinates and at 40 in
    // screen coordinates.
    int originX = relativeViewport_ ? 0 : clip_.left;
    int originY = relativeViewport_ ? 0 : clip_.top;
    currentX_ = static_cast<float>(originX + (clip_.right - clip_.left + 1) / 2);
    currentY_ = static_cast<float>(originY + (clip_.bottom - clip_.top + 1) / 2);
}

int GraphicsScreen::ToPixelX(float x) const {
    if (windowSet_) {
        // The span is the distance between the edge pixels, one less than the width, so both
        // window bounds land on visible pixels. With clip_ 0 to 319 and a window 0 to 10, x = 5
        // gives 159.5, rounded to 160.
        float span = static_cast<float>(clip_.right - clip_.left);
        return RoundToPixel(static_cast<float>(clip_.left) +
                            (x - windowX1_) * span / (windowX2_ - windowX1_));
    }
    return RoundToPixel(x) + (relativeViewport_ ? clip_.left : 0);
}

int GraphicsScreen::ToPixelY(float y) const {
    if (windowSet_) {
        float span = static_cast<float>(clip_.bottom - clip_.top);
        // World y grows upwards and pixel rows downwards, so the offset is subtracted from the
        // bottom edge: windowY1_ lands on the bottom row, windowY2_ on the top one.
        return RoundToPixel(static_cast<float>(clip_.bottom) -
                            (y - windowY1_) * span / (windowY2_ - windowY1_));
    }
    return RoundToPixel(y) + (relativeViewport_ ? clip_.top : 0);
}

float GraphicsScreen::PixelRadius(float radius) const {
    if (!windowSet_) return radius;
    return radius * static_cast<float>(clip_.right - clip_.left) / (windowX2_ - windowX1_);
}

int GraphicsScreen::Point(float x, float y) const {
    int px = ToPixelX(x);
    int py = ToPixelY(y);
    if (px < clip_.left || px > clip_.right || py < clip_.top || py > clip_.bottom) return -1;
    return pixels_[static_cast<size_t>(py) * width_ + px];
}

int GraphicsScreen::TextColumns() const {
    return InfoOf(mode_).columns;
}
int GraphicsScreen::TextRows() const {
    return InfoOf(mode_).rows;
}
int GraphicsScreen::CellWidth() const {
    // InfoOf names a glyph size even for kNone, so without this test text mode would report a cell
    // 8 pixels wide.
    return Active() ? GlyphWidth(InfoOf(mode_).glyphs) : 0;
}
int GraphicsScreen::CellHeight() const {
    return Active() ? GlyphHeight(InfoOf(mode_).glyphs) : 0;
}

void GraphicsScreen::PaintCell(int row, int column, uint8_t character, int foreground,
                               int background) {
    ModeInfo info = InfoOf(mode_);
    if (row < 1 || row > info.rows || column < 1 || column > info.columns) return;
    int maxColour = mode_ == GraphicsMode::k320x200x256 ? 255 : 15;
    // NormalizeColour would read -1 as the drawing colour; here -1 wraps to 255 and is then capped
    // at 15 in the 16-colour modes.
    auto fg = static_cast<uint8_t>(std::min(((foreground % 256) + 256) % 256, maxColour));
    auto bg = static_cast<uint8_t>(std::min(((background % 256) + 256) % 256, maxColour));
    PrintedCell cell{character, fg, bg};
    bool changed = false;
    VisitGlyph(*rom_, info.glyphs, width_, &pixels_[CellOrigin(row, column)], cell,
               [&changed](uint8_t& pixel, uint8_t colour) {
                   // Must compare before the pixel is overwritten on the next line.
                   changed = changed || pixel != colour;
                   pixel = colour;
                   return true;
               });
    // Stored even when no pixel changed, since cells that look alike can differ in character or
    // foreground.
    printed_[static_cast<size_t>(row - 1) * info.columns + column - 1] = cell;
    // A cell written again with what it already shows is no change for the front ends.
    if (changed) Touch();
}

std::optional<PrintedCell> GraphicsScreen::PrintedAt(int row, int column) const {
    ModeInfo info = InfoOf(mode_);
    if (row < 1 || row > info.rows || column < 1 || column > info.columns) return std::nullopt;
    std::optional<PrintedCell> cell =
        printed_[static_cast<size_t>(row - 1) * info.columns + column - 1];
    if (!cell) return std::nullopt;
    // Drawing calls need not invalidate records, because the comparison happens here and stops at
    // the first differing pixel. A cell drawn over and then restored exactly counts as printed
    // again.
    bool intact = VisitGlyph(*rom_, info.glyphs, width_, &pixels_[CellOrigin(row, column)], *cell,
                             [](const uint8_t& pixel, uint8_t colour) { return pixel == colour; });
    if (!intact) return std::nullopt;
    return cell;
}

size_t GraphicsScreen::CellOrigin(int row, int column) const {
    GlyphSize glyphs = InfoOf(mode_).glyphs;
    // Row 2, column 3 in 640x480 starts at 16 * 640 + 2 * 8 = 10256.
    return static_cast<size_t>((row - 1) * GlyphHeight(glyphs)) * width_ +
           (column - 1) * GlyphWidth(glyphs);
}

uint8_t GraphicsScreen::PixelAt(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

PaletteColour GraphicsScreen::PaletteEntry(int index) const {
    // The mask keeps the index inside the 256 entries: 256 reads entry 0.
    return palette_[index & 255];
}

}  // namespace corvane::platform
