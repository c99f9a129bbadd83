/*
 * Walks a filled ball diagonally at random until ESC. Each pass reads the clock, reseeds the
 * generator from it, draws a direction and a colour, moves the ball and paints it over the earlier
 * ones. Only the ball's centre is carried from pass to pass.
 */
#include "corvane/demos_menus/colour_ball.h"

#include "corvane/platform/animation_pace.h"
#include "corvane/platform/numeric.h"

namespace corvane::demos_menus {

using corvane::platform::AnimationPace;
using corvane::platform::FloorInt;
using corvane::platform::GraphicsMode;
namespace key = corvane::platform::key;

void MoveBall(BallWalk& walk, int direction) {
    constexpr float s = BallWalk::kStep;
    switch (direction) {
        case 1:
            walk.ballX += s, walk.ballY += s;
            break;
        case 2:
            walk.ballX -= s, walk.ballY -= s;
            break;
        case 3:
            walk.ballX += s, walk.ballY -= s;
            break;
        case 4:
            walk.ballX -= s, walk.ballY += s;
            break;
        default:
            break;
    }
    constexpr float r = BallWalk::kRadius;
    // Each axis is undone on its own, so at an edge the ball slides along it. From x = 160 the
    // steps reach 307; one more gives 314, above 313, and is taken back.
    if (walk.ballX > 320 - r) walk.ballX -= s;
    if (walk.ballX < r) walk.ballX += s;
    if (walk.ballY > 200 - r) walk.ballY -= s;
    if (walk.ballY < r) walk.ballY += s;
}

int NextBallStep(BallWalk& walk, Randomizer& random, float secondsSinceMidnight) {
    random.Reseed(secondsSinceMidnight);
    // Direction is drawn before colour; swapping them changes the walk for a given seed. A draw of
    // 0.5 gives direction 3 or colour 128.
    int direction = FloorInt(random.Draw() * 4) + 1;
    int colour = FloorInt(random.Draw() * 254) + 1;
    MoveBall(walk, direction);
    return colour;
}

void DrawBall(GraphicsScreen& graphics, float x, float y, int colour) {
    // The outline comes first because the fill needs it as its border.
    graphics.Circle(x, y, BallWalk::kRadius, colour);
    graphics.Paint(x, y, colour, colour);
}

void RunColourBall(Platform& platform) {
    platform.Text().Cls();
    platform.EnterGraphicsMode(GraphicsMode::k320x200x256);
    platform.Text().Cls();
    BallWalk walk;
    DrawBall(platform.Graphics(), walk.ballX, walk.ballY, 15);
    AnimationPace pace(platform.Front(), kBallStepsPerSecond);
    for (;;) {
        int colour = NextBallStep(walk, platform.Random(), platform.Clock().Timer());
        GraphicsScreen& graphics = platform.Graphics();
        graphics.SetDrawingColour(colour);
        DrawBall(graphics, walk.ballX, walk.ballY, colour);
        pace.Step();
        if (platform.Keys().Poll() == std::string(1, key::Escape)) break;
    }
    platform.Text().SetMode(80);
}

}  // namespace corvane::demos_menus
