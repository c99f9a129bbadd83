#include "corvane/demos_graphics/bouncing_effects.h"

#include "corvane/demos_graphics/bouncing_shape.h"

namespace corvane::demos_graphics {
namespace {

// How each step picks its colour: the colour cycles run 2-7 and 9 up to a top colour in
// turn; the random rules draw int(R x span + 1).
enum class ColourRule { kCycle, kRandom };

struct BouncingEffect {
    char letter;
    GraphicsMode mode;
    ShapeKind trail;
    ShapeKind start;
    ColourRule rule;
    int colourLimit;  // the top colour of a cycle, or the span of a random colour
};

constexpr BouncingEffect kEffects[] = {
    {'A', GraphicsMode::k640x480x16, ShapeKind::kBox, ShapeKind::kBox, ColourRule::kCycle, 15},
    {'B', GraphicsMode::k320x200x256, ShapeKind::kFilledBox, ShapeKind::kBox, ColourRule::kCycle,
     232},
    {'C', GraphicsMode::k640x480x16, ShapeKind::kLine, ShapeKind::kLine, ColourRule::kCycle, 15},
    {'S', GraphicsMode::k320x200x256, ShapeKind::kFilledBox, ShapeKind::kBox, ColourRule::kRandom,
     231},
    {'T', GraphicsMode::k320x200x256, ShapeKind::kBox, ShapeKind::kBox, ColourRule::kRandom, 232},
    {'U', GraphicsMode::k320x200x256, ShapeKind::kLine, ShapeKind::kBox, ColourRule::kRandom, 231},
};

constexpr int kCyclesBeforeClearing = 50;

void DrawStartShape(EffectContext& context, ShapeKind kind) {
    const BouncingShape& shape = context.state.shape;
    DrawShape(context.screen, kind, shape.x1, shape.y1, shape.x2, shape.y2,
              RoundHalfEven(context.state.colourValue));
}

// Clears the rings for A from page 1, enters the mode with a fresh shape and draws the start
// shape in the colour the title animation left.
void StartBouncing(EffectContext& context, const BouncingEffect& effect) {
    context.ClearScreen();
    if (effect.letter == 'A' && context.state.menuPage == 1) context.state.rings.Clear();
    context.EnterMode(effect.mode);
    context.ClearScreen();
    context.state.shape = BouncingShape{};
    context.EnterMode(effect.mode);
    DrawStartShape(context, effect.start);
}

// Fifty colour cycles, then a cleared screen with the start shape in the colour after the
// cycle's top one, and again; the shape and the rings go on as they are.
void RunCycles(EffectContext& context, const BouncingEffect& effect, float width, float height) {
    for (;;) {
        for (int cycle = 1; cycle <= kCyclesBeforeClearing; ++cycle) {
            for (int colour = 2; colour <= effect.colourLimit; ++colour) {
                if (colour == 8) continue;
                context.state.colourValue = static_cast<float>(colour);
                if (BounceStep(context, effect.trail, width, height)) return;
            }
        }
        context.state.colourValue = static_cast<float>(effect.colourLimit + 1);
        context.ClearScreen();
        DrawStartShape(context, effect.start);
    }
}

void RunRandomColours(EffectContext& context, const BouncingEffect& effect, float width,
                      float height) {
    auto span = static_cast<float>(effect.colourLimit);
    do {
        context.state.colourValue = static_cast<float>(FloorInt(context.R() * span + 1.0f));
    } while (!BounceStep(context, effect.trail, width, height));
}

}  // namespace

bool RunBouncingEffect(EffectContext& context, char letter) {
    for (const BouncingEffect& effect : kEffects) {
        if (effect.letter != letter) continue;
        context.SetPace(kBouncingStepsPerSecond);
        StartBouncing(context, effect);
        auto width = static_cast<float>(context.screen.Width());
        auto height = static_cast<float>(context.screen.Height());
        if (effect.rule == ColourRule::kCycle) {
            RunCycles(context, effect, width, height);
        } else {
            RunRandomColours(context, effect, width, height);
        }
        return true;
    }
    return false;
}

}  // namespace corvane::demos_graphics
