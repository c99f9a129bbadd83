/*
 * Drives GraphicsScreen through its public calls and reads the outcome back from pixels, palette
 * entries, printed cells and the version number. Each test, and each row of a case table, builds
 * its own screen, so no state passes from one to the next. A mode has to be set before drawing,
 * since a screen without one has no pixels to change. Several checks count a colour over the whole
 * picture, which catches stray pixels as well as missing ones.
 */
#include "corvane/platform/graphics/graphics_screen.h"

#include <gtest/gtest.h>

#include "corvane/platform/graphics/tests/screen_helpers.h"

namespace corvane::platform {
namespace {

// Each case enters its mode from a screen that has already been used, so a setting that survives
// the change shows up. The 320x200 case enters the mode it is already in, which must reset just as
// much.
TEST(GraphicsModes, EnteringAModeSetsItUp) {
    struct Case {
        GraphicsMode mode;
        int width, height, columns, rows, cellWidth, cellHeight;
    };
    const Case cases[] = {
        {GraphicsMode::k640x480x16, 640, 480, 80, 30, 8, 16},
        {GraphicsMode::k320x200x256, 320, 200, 40, 25, 8, 8},
        {GraphicsMode::k640x350x16, 640, 350, 80, 25, 8, 14},
    };
    for (const Case& c : cases) {
        GraphicsScreen g;
        g.SetMode(GraphicsMode::k320x200x256);
        // From here to the window call, colour, picture, viewport and window are all moved off
        // their defaults; without this the checks below would pass even if SetMode reset nothing.
        g.SetDrawingColour(3);
        g.FilledBox(0, 0, 1000, 1000, 9);
        g.SetViewport(10, 10, 20, 20);
        g.SetWindow(0, 0, 1, 1);
        g.SetMode(c.mode);
        EXPECT_EQ(g.Mode(), c.mode);
        EXPECT_TRUE(g.Active());
        EXPECT_EQ(g.Width(), c.width);
        EXPECT_EQ(g.Height(), c.height);
        EXPECT_EQ(g.TextColumns(), c.columns);
        EXPECT_EQ(g.TextRows(), c.rows);
        EXPECT_EQ(g.CellWidth(), c.cellWidth);
        EXPECT_EQ(g.CellHeight(), c.cellHeight);
        // The text grid must tile the picture with no strip left over, for example 8 * 80 = 640
        // and 14 * 25 = 350.
        EXPECT_EQ(g.CellWidth() * g.TextColumns(), g.Width());
        EXPECT_EQ(g.CellHeight() * g.TextRows(), g.Height());
        EXPECT_EQ(CountColour(g, 0), c.width * c.height) << "cleared";
        EXPECT_EQ(g.DrawingColour(), 15);
        // The current point starts in the middle of the picture, (320, 175) in the 640x350 mode.
        EXPECT_EQ(g.CurrentX(), c.width / 2);
        EXPECT_EQ(g.CurrentY(), c.height / 2);
        // Viewport and window are gone: plain screen pixels again.
        g.Pset(0, 0);
        // A leftover window would map (0, 0) to a corner of the old viewport instead. The value 15
        // also shows that a call without a colour uses the reset drawing colour.
        EXPECT_EQ(g.PixelAt(0, 0), 15);
    }
}

// Drawing without a mode must do nothing and reading must give 0. The screen passes through a
// graphics mode first, so the test covers leaving one and not just the initial state.
TEST(GraphicsModes, TextModeHasNoPixels) {
    GraphicsScreen g;
    EXPECT_FALSE(g.Active());
    g.SetMode(GraphicsMode::k640x480x16);
    g.SetMode(GraphicsMode::kNone);
    EXPECT_FALSE(g.Active());
    EXPECT_EQ(g.Width(), 0);
    EXPECT_EQ(g.TextColumns(), 0);
    g.Line(0, 0, 10, 10);
    g.Circle(5, 5, 3);
    g.Paint(5, 5);
    g.FilledBox(0, 0, 10, 10);
    g.PaintCell(1, 1, 'A', 15, 0);
    EXPECT_EQ(g.PixelAt(5, 5), 0);
}

// The cases follow one pattern: the number wraps at 256, and the 16-colour modes then cap the
// result at 15. So 300 becomes 44 with 256 colours and 15 with 16, while 257 wraps to 1 and stays
// below the cap.
TEST(Colours, RangeRules) {
    struct Case {
        GraphicsMode mode;
        int colour;
        int drawn;
    };
    const Case cases[] = {
        {GraphicsMode::k320x200x256, 300, 44}, {GraphicsMode::k320x200x256, 255, 255},
        {GraphicsMode::k320x200x256, 256, 0},  {GraphicsMode::k320x200x256, -2, 254},
        {GraphicsMode::k320x200x256, 0, 0},    {GraphicsMode::k640x480x16, 20, 15},
        {GraphicsMode::k640x480x16, 15, 15},   {GraphicsMode::k640x480x16, 16, 15},
        {GraphicsMode::k640x480x16, 257, 1},   {GraphicsMode::k640x480x16, 300, 15},
        {GraphicsMode::k640x350x16, 20, 15},   {GraphicsMode::k640x350x16, 9, 9},
    };
    for (const Case& c : cases) {
        GraphicsScreen g;
        g.SetMode(c.mode);
        EXPECT_EQ(g.NormalizeColour(c.colour), c.drawn) << c.colour;
        // Colour 7 goes underneath because a cleared pixel is already 0: the cases that should
        // draw 0 would otherwise pass even if Pset did nothing.
        g.FilledBox(5, 5, 6, 6, 7);
        g.Pset(5, 5, c.colour);
        EXPECT_EQ(g.PixelAt(5, 5), c.drawn) << c.colour;
    }
}

// The value -1 is reserved to mean the current drawing colour, so it does not wrap as other
// negative numbers do (-2 draws as 254).
TEST(Colours, DefaultDrawingColour) {
    GraphicsScreen g;
    g.SetMode(GraphicsMode::k320x200x256);
    g.Pset(1, 1);
    EXPECT_EQ(g.PixelAt(1, 1), 15);
    g.SetDrawingColour(300);
    // The colour rule is applied when the colour is set, so the getter returns 44 and not 300.
    EXPECT_EQ(g.DrawingColour(), 44);
    g.Line(2, 2, 4, 2);
    g.Pset(5, 5, GraphicsScreen::kDefaultColour);
    g.Circle(50, 50, 10);
    EXPECT_EQ(g.PixelAt(3, 2), 44);
    EXPECT_EQ(g.PixelAt(5, 5), 44);
    // (60, 50) is the rightmost point of the circle: centre 50 plus radius 10.
    EXPECT_EQ(g.PixelAt(60, 50), 44);
    g.SetDrawingColour(GraphicsScreen::kDefaultColour);  // -1 keeps the colour
    EXPECT_EQ(g.DrawingColour(), 44);
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and both -0.5 and 0.5 give 0. Rounding
// ties away from zero would move the first point to (3, 4) and push the third off the screen.
TEST(Coordinates, RoundedHalfToEven) {
    GraphicsScreen g;
    g.SetMode(GraphicsMode::k320x200x256);
    g.Pset(2.5f, 3.5f, 1);
    g.Pset(10.49f, 20.51f, 2);
    g.Pset(-0.5f, 0.5f, 3);
    EXPECT_EQ(g.PixelAt(2, 4), 1);
    EXPECT_EQ(g.PixelAt(10, 21), 2);
    EXPECT_EQ(g.PixelAt(0, 0), 3);
    // Exactly three pixels may differ from the cleared picture, so a point drawn twice or in a
    // second place fails here.
    EXPECT_EQ(CountColour(g, 0), 320 * 200 - 3);
}

// The point left behind depends on the call: the end of a line, the second corner of a box, the
// centre of a circle, the start of a fill. The calls ending in To begin from it, so the order of
// the steps matters.
TEST(CurrentPoint, LastPointUsedByEachCall) {
    GraphicsScreen g;
    g.SetMode(GraphicsMode::k640x480x16);
    g.Line(1, 2, 30.5f, 40);
    // The point is kept as given, not as the pixel it was drawn on; rounding happens when
    // something is drawn from it.
    EXPECT_EQ(g.CurrentX(), 30.5f);
    EXPECT_EQ(g.CurrentY(), 40);
    g.LineTo(50, 40, 4);  // from (30.5, 40): 30.5 rounds to 30
    EXPECT_EQ(g.PixelAt(30, 40), 4);
    EXPECT_EQ(g.PixelAt(50, 40), 4);
    g.Box(100, 100, 120, 130);
    EXPECT_EQ(g.CurrentX(), 120);
    EXPECT_EQ(g.CurrentY(), 130);
    g.FilledBoxTo(125, 135, 2);
    // The box above left its outline here in the default colour, so reading 2 proves that the
    // filled box starts at the current point itself.
    EXPECT_EQ(g.PixelAt(120, 130), 2);
    EXPECT_EQ(g.PixelAt(125, 135), 2);
    g.Pset(7, 8);
    EXPECT_EQ(g.CurrentX(), 7);
    g.Circle(300, 200, 20);
    EXPECT_EQ(g.CurrentX(), 300);
    EXPECT_EQ(g.CurrentY(), 200);
    g.Paint(400, 400, 3);
    EXPECT_EQ(g.CurrentX(), 400);
    g.Clear();
    // Clearing moves the point back to the middle of the 640x480 picture.
    EXPECT_EQ(g.CurrentX(), 320);
    EXPECT_EQ(g.CurrentY(), 240);
}

TEST(Palette, SetAndResetIn256ColourMode) {
    GraphicsScreen g;
    g.SetMode(GraphicsMode::k320x200x256);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(g.PaletteEntry(i), DefaultVgaPalette()[i]);
    g.Pset(3, 3, 200);
    // A palette value packs three levels from 0 to 63: red, plus 256 times green, plus 65536 times
    // blue.
    g.SetPalette(200, 63 + 256 * 32 + 65536 * 1);
    EXPECT_EQ(g.PaletteEntry(200), (PaletteColour{63, 32, 1}));
    // Levels are stretched from six bits to eight: 63 becomes FF, 32 becomes 82 and 1 becomes 04.
    EXPECT_EQ(g.Rgb(200), 0xFF8204u);
    EXPECT_EQ(g.PixelAt(3, 3), 200) << "the pixel keeps its index";
    // Values and entries out of range are ignored.
    g.SetPalette(200, 64);
    // Entries 256 and -1 lie just past either end of the valid range 0 to 255.
    g.SetPalette(256, 0);
    g.SetPalette(-1, 0);
    EXPECT_EQ(g.PaletteEntry(200), (PaletteColour{63, 32, 1}));
    g.ResetPalette();
    EXPECT_EQ(g.PaletteEntry(200), DefaultVgaPalette()[200]);
    g.SetPalette(7, 1);
    g.SetMode(GraphicsMode::k320x200x256);
    EXPECT_EQ(g.PaletteEntry(7), DefaultVgaPalette()[7]) << "a mode change loads the defaults";
}

// What a palette value means depends on the mode: 640x480 takes packed red, green and blue levels,
// 640x350 takes an EGA colour number from 0 to 63.
TEST(Palette, SixteenColourModes) {
    GraphicsScreen g;
    g.SetMode(GraphicsMode::k640x480x16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g.PaletteEntry(i), TextColour(i)) << i;
    g.SetPalette(3, 65536 * 63);
    // 65536 * 63 is full blue with no red or green.
    EXPECT_EQ(g.PaletteEntry(3), (PaletteColour{0, 0, 63}));
    g.SetPalette(16, 63);  // only 16 entries
    EXPECT_EQ(g.PaletteEntry(16), DefaultVgaPalette()[16]);

    g.SetMode(GraphicsMode::k640x350x16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g.PaletteEntry(i), TextColour(i)) << i;
    g.SetPalette(1, 36);  // EGA colour numbers here
    EXPECT_EQ(g.PaletteEntry(1), EgaColour(36));
    g.SetPalette(2, 64);
    // 64 is one past the last EGA colour number, so entry 2 keeps its default.
    EXPECT_EQ(g.PaletteEntry(2), TextColour(2));
}

// The background is a change to palette entry 0 and not a repaint: the shown colour follows it
// while the stored indices stay as they were.
TEST(Palette, BackgroundOf640x350RecoloursColourZero) {
    GraphicsScreen g;
    g.SetMode(GraphicsMode::k640x350x16);
    g.FilledBox(0, 0, 10, 10, 4);
    g.SetBackground(7);
    EXPECT_EQ(g.Background(), 7);
    EXPECT_EQ(g.Rgb(0), ToRgb888(EgaColour(7)));
    EXPECT_EQ(g.PixelAt(100, 100), 0) << "pixels keep index 0";
    EXPECT_EQ(g.PixelAt(5, 5), 4);
    g.SetBackground(64);  // out of range: ignored
    EXPECT_EQ(g.Background(), 7);
    g.SetMode(GraphicsMode::k640x350x16);
    EXPECT_EQ(g.Background(), 0);
    EXPECT_EQ(g.Rgb(0), 0u);
    // The other modes have no background colour.
    g.SetMode(GraphicsMode::k640x480x16);
    g.SetBackground(7);
    EXPECT_EQ(g.Rgb(0), 0u);
}

TEST(TextCells, PaintWholeCellsWithTheModesGlyphs) {
    struct Case {
        GraphicsMode mode;
        GlyphSize glyphs;
    };
    const Case cases[] = {
        {GraphicsMode::k640x480x16, GlyphSize::k8x16},
        {GraphicsMode::k320x200x256, GlyphSize::k8x8},
        {GraphicsMode::k640x350x16, GlyphSize::k8x14},
    };
    auto rom = CharacterRom::Shared();
    for (const Case& c : cases) {
        GraphicsScreen g;
        g.SetMode(c.mode);
        // The box is as large as the biggest mode, so it covers the whole picture in all three
        // cases.
        g.FilledBox(0, 0, 639, 479, 5);
        int row = 3, column = 7;
        g.PaintCell(row, column, 'A', 14, 1);
        // Rows and columns count from 1. Row 3, column 7 starts at (48, 32) with 8x16 cells and at
        // (48, 28) with 8x14 cells.
        int x0 = (column - 1) * g.CellWidth(), y0 = (row - 1) * g.CellHeight();
        for (int y = 0; y < g.CellHeight(); ++y) {
            for (int x = 0; x < g.CellWidth(); ++x) {
                // Pixels outside the glyph's strokes must take the background colour, not keep the
                // graphics beneath.
                int want = rom->Pixel(c.glyphs, 'A', x, y) ? 14 : 1;
                ASSERT_EQ(g.PixelAt(x0 + x, y0 + y), want) << x << "," << y;
            }
        }
        // The neighbours keep the graphics.
        EXPECT_EQ(g.PixelAt(x0 - 1, y0), 5);
        EXPECT_EQ(g.PixelAt(x0 + g.CellWidth(), y0), 5);
        EXPECT_EQ(g.PixelAt(x0, y0 + g.CellHeight()), 5);
        // The last cell of the grid is the bottom-right corner of the screen.
        g.PaintCell(g.TextRows(), g.TextColumns(), 219, 2, 0);
        // Character 219 is the solid block, so opposite corners of the cell both show the
        // foreground. The third check, one pixel left of the cell, must still find the graphics.
        EXPECT_EQ(g.PixelAt(g.Width() - 1, g.Height() - 1), 2);
        EXPECT_EQ(g.PixelAt(g.Width() - g.CellWidth(), g.Height() - g.CellHeight()), 2);
        EXPECT_EQ(g.PixelAt(g.Width() - g.CellWidth() - 1, g.Height() - 1), 5);
    }
}

TEST(TextCells, BlankErasesGraphicsAndIgnoresTheViewport) {
    GraphicsScreen g;
    g.SetMode(GraphicsMode::k320x200x256);
    g.FilledBox(0, 0, 319, 199, 9);
    // Cell (1, 1) lies wholly outside this viewport, so a cell that was clipped or shifted by it
    // would leave the corner at 9.
    g.SetScreenViewport(100, 100, 200, 150);
    g.PaintCell(1, 1, ' ', 15, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) ASSERT_EQ(g.PixelAt(x, y), 0);
    }
    // One 8x8 cell is 64 pixels; a higher count would mean that the blank erased beyond its cell.
    EXPECT_EQ(CountColour(g, 0), 64);
    g.PaintCell(1, 2, 219, 300, 0);  // colour rule of the mode
    EXPECT_EQ(g.PixelAt(8, 0), 44);
}

// PaintCell records the character and colours of a cell. The record lasts until a pixel in the
// cell changes colour, or until Clear or SetMode drops it.
TEST(TextCells, PrintedCharactersAreKnownWhileTheirPixelsShowThem) {
    for (GraphicsMode mode :
         {GraphicsMode::k640x480x16, GraphicsMode::k320x200x256, GraphicsMode::k640x350x16}) {
        GraphicsScreen g;
        g.SetMode(mode);
        EXPECT_FALSE(g.PrintedAt(2, 3));
        g.PaintCell(2, 3, 'A', 14, 1);
        std::optional<PrintedCell> cell = g.PrintedAt(2, 3);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->character, 'A');
        EXPECT_EQ(cell->foreground, 14);
        EXPECT_EQ(cell->background, 1);
        EXPECT_FALSE(g.PrintedAt(2, 4));  // the neighbour was never printed
        // Row 0 is outside the grid and must report no character.
        EXPECT_FALSE(g.PrintedAt(0, 3));
        // A pixel drawn in its own colour changes nothing; any other colour ends the text.
        float x = 2 * g.CellWidth(), y = g.CellHeight();
        // This is the top-left pixel of the cell: two cell widths across for column 3 and one cell
        // height down for row 2, or (16, 16) at 640x480.
        g.Pset(x, y, g.PixelAt(2 * g.CellWidth(), g.CellHeight()));
        EXPECT_TRUE(g.PrintedAt(2, 3));
        // 7 is neither the foreground 14 nor the background 1, so the pixel changes whichever of
        // them it showed.
        g.Pset(x, y, 7);
        EXPECT_FALSE(g.PrintedAt(2, 3));
        g.PaintCell(2, 3, 'B', 300, 0);  // colour rule of the mode
        ASSERT_TRUE(g.PrintedAt(2, 3));
        // The record holds the colour as drawn, after the mode's rule, not the 300 that was passed
        // in.
        EXPECT_EQ(g.PrintedAt(2, 3)->foreground, mode == GraphicsMode::k320x200x256 ? 44 : 15);
        g.Clear();
        EXPECT_FALSE(g.PrintedAt(2, 3));
        g.PaintCell(2, 3, ' ', 15, 0);
        g.SetMode(mode);
        EXPECT_FALSE(g.PrintedAt(2, 3));
    }
}

TEST(TextCells, OutsideTheGridIsIgnored) {
    GraphicsScreen g;
    g.SetMode(GraphicsMode::k640x480x16);
    // The grid is rows 1 to 30 and columns 1 to 80; the first four pairs are each one step past a
    // different edge.
    for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {31, 1}, {1, 81}, {-5, -5}}) {
        g.PaintCell(row, column, 219, 15, 0);
    }
    EXPECT_EQ(CountColour(g, 15), 0);
    g.PaintCell(30, 80, 219, 20, 0);  // 16-colour rule: 20 shows as 15
    // One solid 8x16 cell gives 128 pixels, so the last valid cell is drawn whole and nowhere
    // else.
    EXPECT_EQ(CountColour(g, 15), 8 * 16);
}

// The version is read again before each change, so growth from one step cannot hide a later step
// that fails to raise it.
TEST(Version, GrowsWithEveryChange) {
    GraphicsScreen g;
    uint64_t v = g.Version();
    g.SetMode(GraphicsMode::k320x200x256);
    EXPECT_GT(g.Version(), v);
    v = g.Version();
    EXPECT_EQ(g.Version(), v) << "reading changes nothing";
    g.FilledBox(0, 0, 5, 5, 2);
    EXPECT_GT(g.Version(), v);
    v = g.Version();
    g.SetPalette(2, 63);
    EXPECT_GT(g.Version(), v);
    v = g.Version();
    g.PaintCell(1, 1, 'x', 1, 0);
    EXPECT_GT(g.Version(), v);
    v = g.Version();
    g.SetViewport(10, 10, 20, 20, std::nullopt, 3);  // the frame alone
    EXPECT_GT(g.Version(), v);
}

// Programs that rewrite their whole screen on every pass of a polling loop leave the front
// ends idle while nothing on the screen changes.
TEST(Version, StaysWhenNothingShownChanges) {
    GraphicsScreen g;
    g.SetMode(GraphicsMode::k640x350x16);
    g.PaintCell(2, 3, 'A', 14, 0);
    g.SetBackground(7);
    uint64_t v = g.Version();
    g.PaintCell(2, 3, 'A', 14, 0);
    g.SetBackground(7);
    // SetBackground(7) already gave entry 0 this colour, so setting it through the palette changes
    // nothing that is shown.
    g.SetPalette(0, 7);
    EXPECT_EQ(g.Version(), v);
    g.PaintCell(2, 3, 'A', 4, 0);  // another colour
    EXPECT_GT(g.Version(), v);
    v = g.Version();
    g.PaintCell(2, 3, 'B', 4, 0);  // another character
    EXPECT_GT(g.Version(), v);
    v = g.Version();
    g.SetBackground(4);
    EXPECT_GT(g.Version(), v);
    EXPECT_EQ(g.Background(), 4);
    g.SetMode(GraphicsMode::k320x200x256);
    g.SetPalette(5, 63);
    v = g.Version();
    // The same value for the same entry a second time must leave the version alone in the
    // 256-colour mode too.
    g.SetPalette(5, 63);
    EXPECT_EQ(g.Version(), v);
}

}  // namespace
}  // namespace corvane::platform
