/*
 * Plays a fixed sequence without user control: a dotted rectangle that closes in on itself, a
 * welcome line, a triangle built from random points, a closing line and the return to 80-column
 * text. The rectangle is kept between passes, so each pass continues where the one before stopped.
 * Both animations are paced per dot, and the two texts stand for a fixed time.
 */
#include "corvane/demos_graphics/pyramid_intro.h"

#include "corvane/platform/animation_pace.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/numeric.h"
#include "corvane/platform/text_screen.h"

namespace corvane::demos_graphics {

using corvane::platform::AnimationPace;
using corvane::platform::FloorInt;
using corvane::platform::GraphicsMode;
using corvane::platform::GraphicsScreen;
using corvane::platform::TextScreen;

namespace {

const char* const kWelcome = " W E L C O M E   T O   V E L M O R A       ";
const char* const kClosing = "    A    P I R A M I D                        O F     V A L U E   ";
constexpr float kWaitSeconds = 4;
constexpr int kTrianglePoints = 20000;

// The rectangle that shrinks by 10 pixels a side per pass and wraps once it has turned over.
struct Rectangle {
    float left = 2, top = 2, right = 638, bottom = 478;
};

class DotPainter {
  public:
    explicit DotPainter(Platform& platform)
        : platform_(platform),
          screen_(platform.Graphics()),
          pace_(platform.Front(), kIntroDotsPerSecond) {}

    // A circle of radius 2 in a colour drawn right after reseeding from the clock.
    void Dot(float x, float y) {
        platform_.Random().Reseed(platform_.Clock().Timer());
        // Yields 1 to 15, leaving out colour 0: a draw of 0.5 gives 7 + 1 = 8.
        int dotColour = FloorInt(platform_.Random().Draw() * 15) + 1;
        screen_.Circle(x, y, 2, dotColour);
        pace_.Step();
    }

    // Dots from `from` to `to` in steps of `step` (2 or -2) along x or y; none when `from`
    // already lies beyond `to` in the direction of the steps.
    void SweepX(float from, float to, float step, float y) {
        // Both ends are included; steps of 2 are exact in float, so 2 to 638 gives 319 dots.
        for (float x = from; step > 0 ? x <= to : x >= to; x += step) Dot(x, y);
    }
    void SweepY(float x, float from, float to, float step) {
        for (float y = from; step > 0 ? y <= to : y >= to; y += step) Dot(x, y);
    }

  private:
    Platform& platform_;
    GraphicsScreen& screen_;
    AnimationPace pace_;
};

// Draws left side, bottom, right side and top in one stroke. In the first pass left moves from 2
// to 12 before the top edge is drawn, so that edge stops at x = 12, and the next pass starts close
// by at (12, 12).
void RectanglePass(DotPainter& dots, Rectangle& r) {
    dots.SweepY(r.left, r.top, r.bottom, 2);
    dots.SweepX(r.left, r.right, 2, r.bottom);
    dots.SweepY(r.right, r.bottom, r.top, -2);
    if (r.left < 640) r.left += 10;
    dots.SweepX(r.right, r.left, -2, r.top);
    if (r.top < 480) r.top += 10;
    if (r.left > 0) r.right -= 10;
    if (r.top > 0) r.bottom -= 10;
    // Left and right start over after 64 passes (2 + 640 = 642), top and bottom after 48 (2 + 480
    // = 482). From pass 25 to 48 top lies below bottom, and the sweeps draw no vertical sides.
    if (r.left > 640) r.left = 2;
    if (r.top > 480) r.top = 2;
    if (r.right < 0) r.right = 638;
    if (r.bottom < 0) r.bottom = 478;
}

void Triangle(Platform& platform) {
    GraphicsScreen& screen = platform.Graphics();
    auto R = [&platform] { return platform.Random().Draw(); };
    AnimationPace pace(platform.Front(), kIntroPointsPerSecond);
    const float oneThird = 1.0f / 3.0f;
    const float twoThirds = 2.0f / 3.0f;
    float pointX = R() * 620;
    float pointY = R() * 460;
    for (int i = 0; i < kTrianglePoints; ++i) {
        platform.Keys().Poll();  // read and dropped: nothing stops the triangle
        int dotColour = FloorInt(R() * 15) + 1;
        float r = R();
        // Each branch moves the point halfway to one corner: (0, 0), (310, 460) or (620, 0). From
        // (100, 100) the second branch leads to (205, 280). Repeated at random, this fills in a
        // Sierpinski triangle, and the points stay within 620 x 460.
        if (r <= oneThird) {
            pointX = pointX * 0.5f;
            pointY = pointY * 0.5f;
        } else if (r <= twoThirds) {
            pointX = pointX * 0.5f + 155;
            pointY = pointY * 0.5f + 230;
        } else {
            pointX = pointX * 0.5f + 310;
            pointY = pointY * 0.5f;
        }
        screen.Pset(pointX, pointY, dotColour);
        pace.Step();
    }
}

}  // namespace

void RunPyramidIntro(Platform& platform) {
    platform.Text().Cls();
    platform.EnterGraphicsMode(GraphicsMode::k640x480x16);
    DotPainter dots(platform);
    Rectangle rectangle;
    // Runs 70 passes, with the counter going from 1 to 139.
    for (float passCounter = 1; passCounter <= 140; passCounter += 2) {
        RectanglePass(dots, rectangle);
    }
    platform.Text().PrintAt(16, 20, kWelcome);
    platform.Clock().TimedWait(kWaitSeconds);
    platform.Text().Cls();
    Triangle(platform);
    platform.Text().PrintAt(26, 5, kClosing);
    platform.Clock().TimedWait(kWaitSeconds);
    platform.Text().SetMode(80);
}

}  // namespace corvane::demos_graphics
