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

TEST(FloodFill, StopsAtItsBorder) {
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.Box(10, 10, 50, 40, 4);
    g.Paint(30, 20, 4);
    EXPECT_EQ(CountColour(g, 4), 41 * 31);
    EXPECT_EQ(g.PixelAt(9, 20), 0);
    EXPECT_EQ(g.PixelAt(51, 20), 0);
    EXPECT_EQ(g.PixelAt(30, 41), 0);
}

TEST(FloodFill, DifferentBorderColourAndPixelsInside) {
    GraphicsScreen g = Screen(GraphicsMode::k640x480x16);
    g.Box(100, 100, 200, 200, 2);
    g.Line(110, 150, 190, 150, 7);  // already the fill colour: the fill passes it
    g.Pset(120, 120, 9);            // another colour: painted over
    g.Paint(150, 110, 7, 2);
    EXPECT_EQ(CountColour(g, 7), 99 * 99);
    EXPECT_EQ(CountColour(g, 2), 4 * 100);
    EXPECT_EQ(CountColour(g, 9), 0);
    EXPECT_EQ(g.PixelAt(99, 150), 0);
}

TEST(FloodFill, FillColourPixelsDoNotBlockAnUnboundedFill) {
    // The border is colour 3, which is not on the screen: everything but the fill colour's
    // own pixels is reached, including the area behind a wall of the fill colour.
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.Line(0, 100, 319, 100, 5);
    g.Paint(10, 10, 5, 3);
    EXPECT_EQ(CountColour(g, 5), 320 * 200);
}

TEST(FloodFill, StartingOnTheBorderChangesNothing) {
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.Box(10, 10, 50, 40, 4);
    uint64_t before = CountColour(g, 4);
    g.Paint(10, 20, 4);
    g.Paint(10, 20, 6, 4);
    EXPECT_EQ(CountColour(g, 4), static_cast<int>(before));
    EXPECT_EQ(CountColour(g, 6), 0);
}

TEST(FloodFill, DiagonalGapsDoNotLeak) {
    // A circle outline is 8-connected; the fill is 4-connected and stays inside.
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.Circle(160, 100, 7, 12);
    int outline = CountColour(g, 12);
    g.Paint(160, 100, 12);
    int filled = CountColour(g, 12);
    EXPECT_GT(filled, outline);
    EXPECT_LT(filled, 15 * 13);
    EXPECT_EQ(g.PixelAt(150, 100), 0);
}

TEST(FloodFill, BoundedByTheViewport) {
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.SetScreenViewport(20, 30, 59, 69);
    g.Paint(40, 40, 8);
    EXPECT_EQ(CountColour(g, 8), 40 * 40);
    EXPECT_EQ(g.PixelAt(19, 40), 0);
    g.Paint(0, 0, 9);  // outside the viewport: nothing
    EXPECT_EQ(CountColour(g, 9), 0);
}

TEST(FloodFill, ConcaveRegion) {
    // A U shape: the fill has to go down one arm and up the other.
    GraphicsScreen g = Screen(GraphicsMode::k320x200x256);
    g.Box(10, 10, 100, 100, 1);
    g.Line(40, 10, 40, 80, 1);
    g.Line(70, 30, 70, 100, 1);
    g.Paint(20, 20, 6, 1);
    EXPECT_EQ(g.PixelAt(55, 20), 6);
    EXPECT_EQ(g.PixelAt(90, 20), 6);
    EXPECT_EQ(g.PixelAt(55, 95), 6);
    EXPECT_EQ(CountColour(g, 6), 89 * 89 - 70 - 70);
}

}  // namespace
}  // namespace corvane::platform
