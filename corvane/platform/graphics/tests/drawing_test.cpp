/*
 * Draws lines, boxes, circles, viewports and windows on an in-memory screen and reads the pixels
 * back. Each case starts from a new screen in a chosen mode, draws in a colour not yet on it, then
 * counts that colour, takes the bounds of the drawing or compares two screens over a rectangle.
 * Clipping is tested against an unclipped twin, so the expected pixels come from the line code
 * itself. The later tests stack the coordinate steps: window units map onto the viewport, and the
 * viewport offsets and clips on the screen.
 */
#include <cmath>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/graphics/tests/screen_helpers.h"

namespace corvane::platform {
namespace {

GraphicsScreen Screen(GraphicsMode mode) {
    GraphicsScreen g;
    g.SetMode(mode);
    return g;
}

struct Segment {
    float x1, y1, x2, y2;
};

// All endpoints are whole numbers inside 640x480, so the casts to int below lose nothing and no
// pixel is clipped. The set mixes flat, steep and reversed lines; keep new entries within these
// limits.
const Segment kSegments[] = {
    {10, 10, 600, 400}, {600, 10, 10, 470},   {5, 300, 630, 290}, {320, 5, 330, 475},
    {0, 0, 639, 479},   {100, 100, 101, 300}, {639, 0, 0, 1},     {50, 400, 400, 50},
};

TEST(Lines, EndpointsIncludedAndOnePixelPerStep) {
    for (const Segment& s : kSegments) {
        GraphicsScreen g = Screen(GraphicsMode::k640x480x16);
        g.Line(s.x1, s.y1, s.x2, s.y2, 3);
        int dx = std::abs(static_cast<int>(s.x2 - s.x1));
        int dy = std::abs(static_cast<int>(s.y2 - s.y1));
        EXPECT_EQ(g.PixelAt(static_cast<int>(s.x1), static_cast<int>(s.y1)), 3);
        EXPECT_EQ(g.PixelAt(static_cast<int>(s.x2), static_cast<int>(s.y2)), 3);
        // A line takes one step per pixel of its longer axis and includes both ends. The first
        // segment has dx 590 and dy 390, so it must light 591 pixels.
        EXPECT_EQ(CountColour(g, 3), std::max(dx, dy) + 1);
        // Every column (or row) of the major axis holds exactly one pixel.
        bool xMajor = dx >= dy;
        // The scan runs along the longer axis and counts across the other one. Together with the
        // total above, this rules out a gap in one column hidden by a double pixel in another.
        int lo = static_cast<int>(xMajor ? std::min(s.x1, s.x2) : std::min(s.y1, s.y2));
        int hi = static_cast<int>(xMajor ? std::max(s.x1, s.x2) : std::max(s.y1, s.y2));
        for (int m = lo; m <= hi; ++m) {
            int count = 0;
            int limit = xMajor ? g.Height() : g.Width();
            for (int n = 0; n < limit; ++n)
                count += (xMajor ? g.PixelAt(m, n) : g.PixelAt(n, m)) == 3;
            ASSERT_EQ(count, 1) << "at " << m;
        }
    }
}

TEST(Lines, SamePixelsInBothDirections) {
    for (const Segment& s : kSegments) {
        GraphicsScreen forward = Screen(GraphicsMode::k640x480x16);
        GraphicsScreen backward = Screen(GraphicsMode::k640x480x16);
        forward.Line(s.x1, s.y1, s.x2, s.y2, 2);
        // Swapping the ends must not change how ties are settled. The segment from (100, 100) to
        // (101, 300) passes x = 100.5 at y = 200, and both directions have to pick the same column
        // there.
        backward.Line(s.x2, s.y2, s.x1, s.y1, 2);
        EXPECT_EQ(DifferenceWithin(forward, backward, 0, 0, 639, 479), "");
    }
}

TEST(Lines, PixelsFollowTheIdealLine) {
    GraphicsScreen g = Screen(GraphicsMode::k640x480x16);
    g.Line(0, 0, 9, 3, 1);  // slope 1/3: y = round(x / 3)
    // At x = 1 the ideal y is 0.33 and rounds to 0, at x = 2 it is 0.67 and rounds to 1, at x = 5
    // it is 1.67 and rounds to 2. Thirds never land on a half, so the tie rule plays no part here.
    const int expectedY[10] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
    for (int x = 0; x < 10; ++x) EXPECT_EQ(g.PixelAt(x, expectedY[x]), 1) << x;
}

// A line clipped by a viewport lights exactly the pixels of the unclipped line that lie
// inside the viewport: clipping never bends a line.
TEST(Clipping, ViewportKeepsThePixelsOfTheWholeLine) {
    for (const Segment& s : kSegments) {
        GraphicsScreen whole = Screen(GraphicsMode::k640x480x16);
        whole.Line(s.x1, s.y1, s.x2, s.y2, 6);
        GraphicsScreen clipped = Screen(GraphicsMode::k640x480x16);
        // SetScreenViewport clips but does not move the origin, so the same endpoints can be
        // passed to both screens. SetViewport would offset them.
        clipped.SetScreenViewport(150, 120, 420, 300);
        clipped.Line(s.x1, s.y1, s.x2, s.y2, 6);
        EXPECT_EQ(DifferenceWithin(whole, clipped, 150, 120, 420, 300), "");
    }
}

TEST(Clipping, RandomLinesAndViewports) {
    // The constant seed repeats the same cases on every run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, 639);
    std::uniform_int_distribution<int> y(0, 479);
    for (int i = 0; i < 150; ++i) {
        float x1 = static_cast<float>(x(random)), y1 = static_cast<float>(y(random));
        float x2 = static_cast<float>(x(random)), y2 = static_cast<float>(y(random));
        // The corners come in random order, so right may be smaller than left. SetScreenViewport
        // has to accept that, and the comparison sorts the corners itself to get the same
        // rectangle.
        int left = x(random), top = y(random), right = x(random), bottom = y(random);
        GraphicsScreen whole = Screen(GraphicsMode::k640x480x16);
        whole.Line(x1, y1, x2, y2, 6);
        GraphicsScreen clipped = Screen(GraphicsMode::k640x480x16);
        clipped.SetScreenViewport(left, top, right, bottom);
        clipped.Line(x1, y1, x2, y2, 6);
        EXPECT_EQ(DifferenceWithin(whole, clipped, std::min(left, right), std::min(top, bottom),
                                   std::max(left, right), std::max(top, bottom)),
                  "")
            << "line " << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

// Coordinates relative to a viewport at (100, 100) move the same line partly off its
// left and top edges, and the screen edge clips what lies beyond the right edge.
TEST(Clipping, NegativeAndOffScreenCoordinates) {
    GraphicsScreen whole = Screen(GraphicsMode::k640x480x16);
    whole.Line(0, 0, 600, 400, 6);
    whole.Line(300, 470, 900, 100, 6);
    GraphicsScreen shifted = Screen(GraphicsMode::k640x480x16);
    shifted.SetViewport(100, 100, 639, 479);
    // Each endpoint is that of the whole line minus 100 on both axes: (600, 400) becomes (500,
    // 300) and (900, 100) becomes (800, 0).
    shifted.Line(-100, -100, 500, 300, 6);
    shifted.Line(200, 370, 800, 0, 6);
    EXPECT_EQ(DifferenceWithin(whole, shifted, 100, 100, 639, 479), "");
}

TEST(Clipping, FarAwayEndpoints) {
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.Line(-1e7f, -1e7f, 1e7f, 1e7f, 5);  // the diagonal through the origin
    // The screen has 200 rows and the diagonal lights one pixel in each, leaving the columns from
    // 200 on empty.
    EXPECT_EQ(CountColour(g, 5), 200);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(g.PixelAt(i, i), 5) << i;
    // An end at 1e30 fits no integer type, so the line has to be clipped while still in floating
    // point. Converting first would lose the row or the extent.
    g.Line(-1e30f, 50, 1e30f, 50, 6);
    EXPECT_EQ(CountColour(g, 6), 320);
    g.Line(1000, 1000, 2000, -500, 7);  // entirely off the screen
    // A NaN coordinate must drop the whole line, although the other end lies on the screen. The
    // circle below has its centre about 1.41e9 from the origin but a radius of 1e9, so its curve
    // misses the screen.
    g.Line(NAN, 10, 20, 20, 7);
    g.Circle(1e9f, 1e9f, 1e9f, 7);
    EXPECT_EQ(CountColour(g, 7), 0);
}

TEST(Boxes, OutlineByTwoCornersInAnyOrder) {
    const Segment corners[] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}};
    for (const Segment& c : corners) {
        GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
        g.Box(c.x1, c.y1, c.x2, c.y2, 9);
        for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}, {20, 20}, {10, 30}}) {
            EXPECT_EQ(g.PixelAt(x, y), 9) << x << "," << y;
        }
        EXPECT_EQ(g.PixelAt(20, 30), 0) << "inside stays empty";
        // The horizontal sides span x 10 to 30, which is 21 pixels with the corners. The vertical
        // sides add rows 21 to 39, 19 pixels each, so the corners are counted once and the total
        // is 80.
        EXPECT_EQ(CountColour(g, 9), 2 * 21 + 2 * 19);
        // The current point is the second corner as the caller gave it, not the bottom-right one
        // after sorting. A later relative call starts from there.
        EXPECT_EQ(g.CurrentX(), c.x2);
        EXPECT_EQ(g.CurrentY(), c.y2);
    }
}

TEST(Boxes, FilledBoxCoversBothCorners) {
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.FilledBox(30, 40, 10, 20, 8);
    EXPECT_EQ(CountColour(g, 8), 21 * 21);
    Bounds b = BoundsOfDrawing(g);
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.right, 30);
    EXPECT_EQ(b.bottom, 40);
}

TEST(Boxes, ClippedAtTheScreenEdge) {
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.FilledBox(-50, -50, 1e6f, 10, 4);
    // Only columns 0 to 319 and rows 0 to 10 remain, and row 10 is included, hence 11 rows.
    EXPECT_EQ(CountColour(g, 4), 320 * 11);
    GraphicsScreen outline = Screen(GraphicsMode::k320x200x256);
    outline.Box(-10, 100, 400, 150, 4);  // left and right sides fall off the screen
    EXPECT_EQ(CountColour(outline, 4), 2 * 320);
    // Column 319 is the last one on the screen, so this right side must still be drawn.
    outline.Box(1, 30, 319, 190, 5);
    EXPECT_EQ(outline.PixelAt(319, 190), 5);
    EXPECT_EQ(outline.PixelAt(319, 100), 5);
}

TEST(Circles, AspectTwoIsFiftyHighAndTwentyFiveWide) {
    GraphicsScreen g = Screen(GraphicsMode::k640x480x16);
    // With an aspect above 1 the radius is the vertical one and the horizontal one is divided by
    // the aspect: 50 / 2 = 25. With an aspect of 1 or less the radius is horizontal and the
    // vertical one is multiplied.
    g.Circle(320, 240, 50, 14, 2.0f);
    Bounds b = BoundsOfDrawing(g);
    EXPECT_EQ(b.top, 190);
    EXPECT_EQ(b.bottom, 290);
    EXPECT_EQ(b.left, 295);
    EXPECT_EQ(b.right, 345);
    EXPECT_EQ(g.PixelAt(320, 190), 14);
    EXPECT_EQ(g.PixelAt(345, 240), 14);
    EXPECT_EQ(g.PixelAt(320, 240), 0) << "an outline only";
}

TEST(Circles, RadiiByAspectAndMode) {
    struct Case {
        GraphicsMode mode;
        float radius;
        std::optional<float> aspect;
        int rx, ry;
    };
    // Without an aspect, the circle is corrected for pixel shape on a 4:3 display: 4/3 * height /
    // width. That is 5/6 at 320x200, so 60 gives 50 and 7 gives 5.83, rounded to 6. It is 35/48 at
    // 640x350, so 48 gives 35, and exactly 1 at 640x480.
    const Case cases[] = {
        {GraphicsMode::k640x480x16, 50, 0.5f, 50, 25},
        {GraphicsMode::k640x480x16, 40, std::nullopt, 40, 40},
        {GraphicsMode::k640x480x16, 40, 1.0f, 40, 40},
        {GraphicsMode::k320x200x256, 60, std::nullopt, 60, 50},
        {GraphicsMode::k320x200x256, 7, std::nullopt, 7, 6},
        {GraphicsMode::k320x200x256, 50, 0.6166667f, 50, 31},
        {GraphicsMode::k640x350x16, 48, std::nullopt, 48, 35},
        {GraphicsMode::k640x480x16, 0, std::nullopt, 0, 0},
        {GraphicsMode::k640x480x16, 30, 0.0f, 30, 0},
        {GraphicsMode::k640x480x16, 40, 0.025f, 40, 1},  // flat: the tips still reach out
        {GraphicsMode::k640x480x16, 40, 40.0f, 1, 40},
    };
    for (const Case& c : cases) {
        GraphicsScreen g = Screen(c.mode);
        // This centre keeps even the largest case, 60 by 50, on the screen in all three modes.
        // Nothing is clipped, so the bounds show the true radii.
        g.Circle(100, 80, c.radius, 3, c.aspect);
        Bounds b = BoundsOfDrawing(g);
        EXPECT_EQ(b.left, 100 - c.rx) << c.radius;
        EXPECT_EQ(b.right, 100 + c.rx) << c.radius;
        EXPECT_EQ(b.top, 80 - c.ry) << c.radius;
        EXPECT_EQ(b.bottom, 80 + c.ry) << c.radius;
    }
}

TEST(Circles, OutlineIsClosedAndSymmetric) {
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.Circle(160, 100, 40, 9);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // At x = 0 the mirror column is 320, one past the screen. The check holds because the
            // circle leaves column 0 empty and a read beyond the edge gives 0 as well; y = 0 works
            // the same way.
            ASSERT_EQ(g.PixelAt(x, y), g.PixelAt(320 - x, y)) << x << "," << y;
            ASSERT_EQ(g.PixelAt(x, y), g.PixelAt(x, 200 - y)) << x << "," << y;
        }
    }
    // Closed: a fill inside stays inside.
    g.Paint(160, 100, 9);
    // The fill has the colour of the outline, so a leak would show as 9 in the far corner.
    EXPECT_EQ(g.PixelAt(0, 0), 0);
    EXPECT_EQ(g.PixelAt(160, 100), 9);
}

TEST(Circles, ClippedAtTheScreenEdge) {
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.Circle(0, 0, 50, 2, 1.0f);
    EXPECT_EQ(g.PixelAt(50, 0), 2);
    EXPECT_EQ(g.PixelAt(0, 50), 2);
    Bounds b = BoundsOfDrawing(g);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, 50);
    EXPECT_EQ(b.bottom, 50);
}

TEST(Viewport, ClipsDrawingAndOffsetsCoordinates) {
    GraphicsScreen g = Screen(GraphicsMode::k640x480x16);
    g.SetViewport(100, 50, 199, 149);
    g.Pset(0, 0, 4);
    EXPECT_EQ(g.PixelAt(100, 50), 4);
    // Row 10 of the viewport is screen row 50 + 10 = 60. The line overshoots on both sides and
    // keeps the 100 columns from 100 to 199.
    g.Line(-500, 10, 500, 10, 5);
    EXPECT_EQ(CountColour(g, 5), 100);
    EXPECT_EQ(g.PixelAt(100, 60), 5);
    EXPECT_EQ(g.PixelAt(199, 60), 5);
    EXPECT_EQ(g.Point(0, 10), 5);
    EXPECT_EQ(g.Point(100, 10), -1) << "outside the viewport";
    // The current point keeps the requested end, not the place where clipping cut the line.
    EXPECT_EQ(g.CurrentX(), 500);
    g.ResetViewport();
    g.Pset(0, 0, 6);
    EXPECT_EQ(g.PixelAt(0, 0), 6);
}

TEST(Viewport, FillAndFrame) {
    GraphicsScreen g = Screen(GraphicsMode::k640x350x16);
    // The last two arguments are the fill and frame colours. The viewport includes its corners, so
    // it is 418 - 4 + 1 = 415 wide and 315 - 8 + 1 = 308 high. The frame runs one pixel outside
    // it, with two rows of 417 and two columns of 308.
    g.SetViewport(4, 8, 418, 315, 2, 1);
    EXPECT_EQ(g.PixelAt(4, 8), 2);
    EXPECT_EQ(g.PixelAt(418, 315), 2);
    EXPECT_EQ(g.PixelAt(3, 7), 1);
    EXPECT_EQ(g.PixelAt(419, 316), 1);
    EXPECT_EQ(g.PixelAt(200, 7), 1);
    EXPECT_EQ(g.PixelAt(3, 200), 1);
    EXPECT_EQ(CountColour(g, 2), 415 * 308);
    EXPECT_EQ(CountColour(g, 1), 2 * 417 + 2 * 308);
    // The frame lies outside the viewport, so drawing cannot reach it.
    g.FilledBox(-100, -100, 1000, 1000, 3);
    EXPECT_EQ(CountColour(g, 1), 2 * 417 + 2 * 308);
    EXPECT_EQ(CountColour(g, 3), 415 * 308);
    // Without fill the inside is left as it was.
    g.ResetViewport();
    g.SetViewport(500, 10, 600, 20, std::nullopt, 4);
    EXPECT_EQ(g.PixelAt(550, 15), 0);
    EXPECT_EQ(g.PixelAt(499, 15), 4);
}

TEST(Viewport, ClearViewportOnly) {
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.FilledBox(0, 0, 319, 199, 7);
    g.SetScreenViewport(10, 10, 19, 19);
    g.ClearViewport();
    EXPECT_EQ(CountColour(g, 0), 100);
    EXPECT_EQ(g.PixelAt(10, 10), 0);
    EXPECT_EQ(g.PixelAt(20, 20), 7);
}

TEST(Window, WorldCoordinatesWithYUp) {
    GraphicsScreen g = Screen(GraphicsMode::k640x480x16);
    // The window's y axis points up: 0 maps to row 479 and 10 to row 0, while x from 0 to 10 spans
    // columns 0 to 639.
    g.SetWindow(0, 0, 10, 10);
    g.Pset(0, 0, 1);    // bottom-left
    g.Pset(10, 10, 2);  // top-right
    g.Pset(0, 10, 3);   // top-left
    g.Pset(5, 5, 4);    // 319.5 and 239.5: halves go to the even pixel
    EXPECT_EQ(g.PixelAt(0, 479), 1);
    EXPECT_EQ(g.PixelAt(639, 0), 2);
    EXPECT_EQ(g.PixelAt(0, 0), 3);
    EXPECT_EQ(g.PixelAt(320, 240), 4);
    EXPECT_EQ(g.Point(10, 10), 2);
    // Corners given the other way round map the same.
    g.SetWindow(10, 10, 0, 0);
    g.Pset(10, 0, 5);
    EXPECT_EQ(g.PixelAt(639, 479), 5);
    g.ResetWindow();
    g.Pset(10, 0, 6);
    EXPECT_EQ(g.PixelAt(10, 0), 6);
}

TEST(Window, MapsOntoTheViewport) {
    GraphicsScreen g = Screen(GraphicsMode::k640x350x16);
    g.SetViewport(4, 8, 418, 315, std::nullopt, 1);
    g.SetWindow(0, -1.1f, 6.2831854f, 1.1f);
    // Setting a window moves the current point to the window's centre, in world units.
    EXPECT_FLOAT_EQ(g.CurrentX(), 3.1415927f);
    EXPECT_FLOAT_EQ(g.CurrentY(), 0);
    g.Line(6.2831854f, 0, 0, 0, 11);  // the axis across the middle
    // World y = 0 falls halfway between rows 8 and 315, at 161.5, which rounds to the even row
    // 162.
    EXPECT_EQ(g.PixelAt(4, 162), 11);
    EXPECT_EQ(g.PixelAt(418, 162), 11);
    EXPECT_EQ(CountColour(g, 11), 415);
    g.Pset(0, 1.1f, 12);
    g.Pset(6.2831854f, -1.1f, 13);
    EXPECT_EQ(g.PixelAt(4, 8), 12);
    EXPECT_EQ(g.PixelAt(418, 315), 13);
    g.Line(0, 0, 3, 5, 14);  // clipped at the top of the viewport
    EXPECT_EQ(g.PixelAt(200, 7), 1) << "the frame stays";
    // The radius of a circle is measured along x in world units.
    GraphicsScreen c = Screen(GraphicsMode::k640x480x16);
    // This window gives 639 / 63.9 = 10 pixels per unit across and 479 / 47.9 = 10 down. A radius
    // of 10 units is thus 100 pixels, and the extent is 200 both ways.
    c.SetWindow(0, 0, 63.9f, 47.9f);
    c.Circle(32, 24, 10, 2, 1.0f);
    Bounds b = BoundsOfDrawing(c);
    EXPECT_EQ(b.right - b.left, 200);
    EXPECT_EQ(b.bottom - b.top, 200);
    // Degenerate windows are refused.
    c.SetWindow(1, 1, 1, 5);
    // The earlier window must still be in force: (63.9, 0) is its bottom-right corner. A window of
    // zero width has no scale to map with.
    c.Pset(63.9f, 0, 3);
    EXPECT_EQ(c.PixelAt(639, 479), 3);
}

}  // namespace
}  // namespace corvane::platform
