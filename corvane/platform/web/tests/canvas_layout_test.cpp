#include "corvane/platform/web/canvas_layout.h"

#include <gtest/gtest.h>

namespace corvane::platform::web {
namespace {

struct LayoutCase {
    int pictureW, pictureH, roomW, roomH;
};

const LayoutCase kCases[] = {
    {720, 400, 1024, 768},  {720, 400, 720, 540},  {720, 400, 1920, 1080}, {720, 400, 1366, 748},
    {640, 480, 1280, 960},  {640, 350, 1366, 768}, {320, 200, 1024, 768},  {320, 200, 321, 241},
    {720, 400, 3840, 2160}, {720, 400, 400, 300},  {720, 400, 800, 480},   {640, 480, 500, 700},
};

// Where the window's fit holds in the room, the page uses it; in a smaller room the picture
// is reduced to the largest 4:3 place inside it. Either way the canvas enlarges by the
// smallest whole factor that covers the place (the browser then only reduces).
TEST(CanvasLayout, TheWindowsFitOrReducedAndTheSmallestCoveringFactor) {
    for (ScaleRule rule : {ScaleRule::kFit, ScaleRule::kWholeFactors}) {
        for (const LayoutCase& c : kCases) {
            CanvasLayout layout = LayOutCanvas(c.pictureW, c.pictureH, c.roomW, c.roomH, rule);
            PixelRect fit = FitPicture(c.pictureW, c.roomW, c.roomH, rule);
            PixelRect p = layout.place;
            std::string name = std::to_string(c.pictureW) + "x" + std::to_string(c.pictureH) +
                               " in " + std::to_string(c.roomW) + "x" + std::to_string(c.roomH);
            if (fit.w <= c.roomW && fit.h <= c.roomH) {
                EXPECT_TRUE(p.x == fit.x && p.y == fit.y && p.w == fit.w && p.h == fit.h) << name;
            } else {
                EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= c.roomW && p.y + p.h <= c.roomH)
                    << name;
                EXPECT_NEAR(p.w * 3.0 / 4.0, p.h, 1.0) << name;
                EXPECT_TRUE(p.w >= c.roomW - 1 || p.h >= c.roomH - 1) << name;
                EXPECT_LE(c.roomW - p.w - 2 * p.x, 1) << name;
            }
            int f = layout.factor;
            EXPECT_GE(f * c.pictureW, p.w) << name;
            EXPECT_GE(f * c.pictureH, p.h) << name;
            if (f > 1) {
                EXPECT_TRUE((f - 1) * c.pictureW < p.w || (f - 1) * c.pictureH < p.h)
                    << "factor " << f << " is larger than needed for " << name;
            }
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
