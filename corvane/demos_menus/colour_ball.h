// The random-walk colour ball (code 89): a filled ball that takes a random diagonal step and
// a random colour at every pass in the 320x200 256-colour mode, leaving its trail behind,
// until ESC.
#pragma once

#include "corvane/platform/platform.h"

namespace corvane::demos_menus {

using corvane::platform::GraphicsScreen;
using corvane::platform::Platform;
using corvane::platform::Randomizer;

struct BallWalk {
    static constexpr float kRadius = 7;
    static constexpr float kStep = 7;
    float ballX = 160;
    float ballY = 100;
};

// Moves the ball one step in direction 1-4 (down-right, up-left, up-right, down-left) and
// undoes the move on each axis that left the area 7..313 x 7..193.
void MoveBall(BallWalk& walk, int direction);

// One pass: reseeds from `secondsSinceMidnight`, draws direction and colour (1-254), moves
// the ball. Returns the colour.
int NextBallStep(BallWalk& walk, Randomizer& random, float secondsSinceMidnight);

// The ball at (x, y): outline of radius 7 in `colour`, filled from its centre up to it.
void DrawBall(GraphicsScreen& graphics, float x, float y, int colour);

// Steps drawn per second in the window and terminal (headless runs pass virtual time).
constexpr double kBallStepsPerSecond = 60;

// Runs until ESC; returns in the 80-column text mode.
void RunColourBall(Platform& platform);

}  // namespace corvane::demos_menus
