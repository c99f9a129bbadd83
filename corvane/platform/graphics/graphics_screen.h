// GraphicsScreen: the pixel model of the three graphics modes (640x480 16 colours,
// 320x200 256 colours, 640x350 16 colours): drawing in logical coordinates, colour rules,
// palette, viewport and world window, text cells painted into pixels, and read-back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/graphics/palettes.h"

namespace corvane::platform {

// What PaintCell last painted into a cell of the text grid (colours after the colour rule).
struct PrintedCell {
    uint8_t character = 0;
    uint8_t foreground = 0;
    uint8_t background = 0;
};

enum class GraphicsMode {
    kNone,         // text mode: no pixels, drawing calls do nothing
    k640x480x16,   // text grid 80 x 30 of 8 x 16 cells
    k320x200x256,  // text grid 40 x 25 of 8 x 8 cells
    k640x350x16,   // text grid 80 x 25 of 8 x 14 cells, background from the 64 EGA colours
};

// Coordinates are single-precision logical coordinates: pixels relative to the viewport
// (or to the screen when no viewport is set), or world coordinates when a window is set.
// They are rounded to the nearest pixel, halves to even; whatever falls off the screen or
// outside the viewport is clipped. Colours follow the mode's colour rule (NormalizeColour);
// kDefaultColour means the default drawing colour. Every drawing call makes the last point
// it used the current point (the end of a line, the second corner of a box, the pixel
// plotted, the centre of a circle, the start of a fill). A shape with a coordinate that is
// not a number is not drawn.
class GraphicsScreen {
  public:
    static constexpr int kDefaultColour = -1;

    explicit GraphicsScreen(std::shared_ptr<const CharacterRom> rom = CharacterRom::Shared());

    // Enters `mode` (kNone leaves graphics): clears the screen, loads the mode's default
    // palette (and background 0 in 640x350), removes viewport and window, sets the default
    // drawing colour 15 and puts the current point at the centre of the screen.
    void SetMode(GraphicsMode mode);
    GraphicsMode Mode() const { return mode_; }
    bool Active() const { return mode_ != GraphicsMode::kNone; }

    // Clears the whole screen to colour 0 (viewport and window stay) and puts the current
    // point at the centre of the viewport.
    void Clear();
    // Clears only the viewport to colour 0.
    void ClearViewport();

    // The default drawing colour, kept after the colour rule; kDefaultColour keeps it. In
    // graphics modes it is also the text foreground: the text screen forwards its colour here.
    void SetDrawingColour(int colour);
    int DrawingColour() const { return drawingColour_; }

    // 640x350 only: the background, an EGA colour 0-63 shown by every pixel of colour 0
    // at once. Values outside 0-63 and other modes are ignored.
    void SetBackground(int egaColour);
    int Background() const { return background_; }

    // The colour rule: -1 is the default drawing colour; otherwise the value is taken
    // modulo 256 (into 0-255), and in a 16-colour mode a result above 15 becomes 15.
    int NormalizeColour(int colour) const;

    void Pset(float x, float y, int colour = kDefaultColour);
    void Line(float x1, float y1, float x2, float y2, int colour = kDefaultColour);
    void LineTo(float x, float y, int colour = kDefaultColour);  // from the current point
    // Boxes are given by two opposite corners; both corners are part of the box.
    void Box(float x1, float y1, float x2, float y2, int colour = kDefaultColour);
    void BoxTo(float x, float y, int colour = kDefaultColour);  // from the current point
    void FilledBox(float x1, float y1, float x2, float y2, int colour = kDefaultColour);
    void FilledBoxTo(float x, float y, int colour = kDefaultColour);
    // Aspect below 1: the radius is horizontal and the vertical radius is radius x aspect;
    // above 1: the radius is vertical and the horizontal one is radius / aspect. Without an
    // aspect the mode's own is used: 4/3 x height / width (1 in 640x480, 5/6 in 320x200).
    // With a window the radius is measured in world units along x.
    void Circle(float x, float y, float radius, int colour = kDefaultColour,
                std::optional<float> aspect = std::nullopt);
    // Fills the region around (x, y) that is bounded by pixels of the border colour (by
    // default the fill colour) and the viewport, 4-connected. Starting on a border pixel
    // changes nothing.
    void Paint(float x, float y, int colour = kDefaultColour,
               std::optional<int> border = std::nullopt);

    float CurrentX() const { return currentX_; }
    float CurrentY() const { return currentY_; }
    // The colour of the pixel at a logical point, or -1 outside the viewport.
    int Point(float x, float y) const;

    // Sets palette entry `entry`. 256-colour and 640x480 modes: `value` is red + 256 x green
    // + 65536 x blue, each 0-63, for entries 0-255 resp. 0-15. 640x350: `value` is an EGA
    // colour 0-63 for entries 0-15. Anything else is ignored.
    void SetPalette(int entry, long value);
    // Loads the mode's default palette again.
    void ResetPalette();

    // Limits drawing to the pixel rectangle (x1, y1)-(x2, y2) (corners in any order, clipped
    // to the screen). Logical coordinates then count from its top-left corner. The
    // rectangle is filled with `fill` and framed with `border` one pixel outside it, when
    // given. The current point moves to the viewport's centre.
    void SetViewport(int x1, int y1, int x2, int y2, std::optional<int> fill = std::nullopt,
                     std::optional<int> border = std::nullopt);
    // As SetViewport, but logical coordinates stay those of the screen.
    void SetScreenViewport(int x1, int y1, int x2, int y2, std::optional<int> fill = std::nullopt,
                           std::optional<int> border = std::nullopt);
    void ResetViewport();
    // Maps world coordinates onto the viewport: the smaller x at its left edge, the larger
    // x at its right edge, the smaller y at its bottom and the larger y at its top. Equal
    // x or equal y values are ignored. The current point moves to the window's centre.
    void SetWindow(float x1, float y1, float x2, float y2);
    void ResetWindow();

    // The text grid of the mode (0 in kNone).
    int TextColumns() const;
    int TextRows() const;
    int CellWidth() const;
    int CellHeight() const;
    // Repaints the whole cell at 1-based `row`, `column` with the glyph of `character` in
    // `foreground` on `background` (colour rule applied; -1 is not special here). Not
    // clipped by the viewport; cells outside the grid are ignored.
    void PaintCell(int row, int column, uint8_t character, int foreground, int background);
    // The character painted last into the cell at 1-based `row`, `column`, while the cell's
    // pixels still show exactly its glyph in its colours; nothing when no character was
    // painted there since the mode was set or the screen cleared, or when drawing has
    // changed the cell since. Lets a front end show printed text as characters.
    std::optional<PrintedCell> PrintedAt(int row, int column) const;

    // Read-back for front ends and snapshots.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Colour indices, Width() x Height(), row by row from the top-left pixel.
    const uint8_t* Pixels() const { return pixels_.data(); }
    // Colour index of a screen pixel; 0 outside the screen.
    uint8_t PixelAt(int x, int y) const;
    // The colour an index shows, palette applied: entry 0 in 640x350 is the background.
    PaletteColour PaletteEntry(int index) const;
    uint32_t Rgb(int index) const { return ToRgb888(PaletteEntry(index)); }
    // Grows with every change of pixels, palette or mode, so a front end can tell whether
    // there is anything new to show.
    uint64_t Version() const { return version_; }

  private:
    struct Rect {
        int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    };

    int ToPixelX(float x) const;
    int ToPixelY(float y) const;
    float PixelRadius(float radius) const;
    void Touch() { ++version_; }
    void PlotClipped(int x, int y, uint8_t colour);
    void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour);
    void DrawSpan(int y, int x1, int x2, uint8_t colour);  // clipped to the viewport
    void DrawColumn(int x, int y1, int y2, uint8_t colour);
    void FillRect(Rect rect, uint8_t colour);
    void DrawEllipse(int cx, int cy, int rx, int ry, uint8_t colour);
    void FloodFill(int x, int y, uint8_t fill, uint8_t border);
    void ApplyViewport(int x1, int y1, int x2, int y2, bool relative, std::optional<int> fill,
                       std::optional<int> border);
    void CentreCurrentPoint();
    size_t CellOrigin(int row, int column) const;  // index of a text cell's top-left pixel

    std::shared_ptr<const CharacterRom> rom_;
    GraphicsMode mode_ = GraphicsMode::kNone;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<std::optional<PrintedCell>> printed_;  // text grid, row by row
    Palette256 palette_{};
    int egaAttributes_[16] = {};
    int background_ = 0;
    int drawingColour_ = 15;
    float currentX_ = 0;
    float currentY_ = 0;

    Rect clip_;  // the viewport, or the whole screen
    bool relativeViewport_ = false;
    bool windowSet_ = false;
    float windowX1_ = 0, windowY1_ = 0, windowX2_ = 1, windowY2_ = 1;  // x1 < x2, y1 < y2

    std::vector<uint8_t> fillVisited_;  // scratch for fills whose border differs from the fill
    std::vector<int> fillStack_;        // scratch: pending spans of a fill
    uint64_t version_ = 0;
};

}  // namespace corvane::platform
