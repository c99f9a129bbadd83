#include "corvane/platform/web/canvas_layout.h"

#include <gtest/gtest.h>

namespace corvane::platform::web {
namespace {

struct LayoutCase {
    int pictureW, pictureH, roomW, roomH;
};

// The canvas enlarges by the smallest whole factor that covers the picture's place in both
// directions (the browser then only reduces), and the place is the window's.
TEST(CanvasLayout, SmallestWholeFactorCoveringThePlace) {
    const LayoutCase cases[] = {
        {720, 400, 1024, 768}, {720, 400, 720, 540},  {720, 400, 1920, 1080},
        {720, 400, 400, 300},  {640, 480, 1280, 960}, {640, 350, 1366, 768},
        {320, 200, 1024, 768}, {320, 200, 321, 241},  {720, 400, 3840, 2160},
    };
    for (const LayoutCase& c : cases) {
        CanvasLayout layout = LayOutCanvas(c.pictureW, c.pictureH, c.roomW, c.roomH);
        PixelRect place = FitPicture(c.pictureW, c.roomW, c.roomH);
        EXPECT_EQ(layout.place.x, place.x);
        EXPECT_EQ(layout.place.y, place.y);
        EXPECT_EQ(layout.place.w, place.w);
        EXPECT_EQ(layout.place.h, place.h);
        int f = layout.factor;
        EXPECT_GE(f, 1);
        EXPECT_GE(f * c.pictureW, place.w) << c.pictureW << "x" << c.pictureH << " in " << c.roomW;
        EXPECT_GE(f * c.pictureH, place.h) << c.pictureW << "x" << c.pictureH << " in " << c.roomW;
        if (f > 1) {
            EXPECT_TRUE((f - 1) * c.pictureW < place.w || (f - 1) * c.pictureH < place.h)
                << "factor " << f << " is larger than needed for " << c.roomW << "x" << c.roomH;
        }
    }
}

TEST(CanvasLayout, EmptyRoomStillGivesAPlace) {
    CanvasLayout layout = LayOutCanvas(720, 400, 0, 0);
    EXPECT_GE(layout.place.w, 1);
    EXPECT_GE(layout.place.h, 1);
    EXPECT_GE(layout.factor, 1);
}

}  // namespace
}  // namespace corvane::platform::web
