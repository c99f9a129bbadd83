// What every effect of the graphics demonstration draws with: the graphics screen, the
// random numbers, the shared demonstration state, the key check and the pace of the front
// end. One context lives for one run of one effect.
#pragma once

#include "corvane/demos_graphics/graphics_demo_state.h"
#include "corvane/platform/animation_pace.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/numeric.h"
#include "corvane/platform/platform.h"

namespace corvane::demos_graphics {

using corvane::platform::AnimationPace;
using corvane::platform::FloorInt;
using corvane::platform::GraphicsMode;
using corvane::platform::GraphicsScreen;
using corvane::platform::Platform;
using corvane::platform::RoundHalfEven;

class EffectContext {
  public:
    EffectContext(Platform& platform, GraphicsDemoState& state);

    Platform& platform;
    GraphicsScreen& screen;
    GraphicsDemoState& state;

    // A fresh random number in [0, 1).
    float R();
    // Reads one key without waiting: true for ESC; any other key is dropped.
    bool EscapeRead();
    // Clears the screen in whatever mode is set (the current point goes to the centre).
    void ClearScreen();
    // Enters a graphics mode: cleared, default colour 15, current point at the centre.
    void EnterMode(GraphicsMode mode);

    // The pace of what follows, in shapes (or other units) per second.
    void SetPace(double unitsPerSecond) { pace_.SetRate(unitsPerSecond); }
    // `units` shapes have been drawn.
    void Drawn(double units = 1.0) { pace_.Step(units); }

    // The colour forms the effects use: nearest(R x 14 + 1), 1-15; nearest(R x 232), 0-232;
    // nearest(R x 247), 0-247.
    int Colour15() { return RoundHalfEven(R() * 14.0f + 1.0f); }
    int Colour232() { return RoundHalfEven(R() * 232.0f); }
    int Colour247() { return RoundHalfEven(R() * 247.0f); }

  private:
    AnimationPace pace_;
};

}  // namespace corvane::demos_graphics
