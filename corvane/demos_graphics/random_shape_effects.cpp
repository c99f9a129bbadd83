#include "corvane/demos_graphics/random_shape_effects.h"

namespace corvane::demos_graphics {
namespace {

constexpr GraphicsMode k16 = GraphicsMode::k640x480x16;
constexpr GraphicsMode k256 = GraphicsMode::k320x200x256;

// One pass of an effect, with its key checks (after each shape or after the pass); true
// when ESC was read. Every shape is reported to the pace.
using Pass = bool (*)(EffectContext&);

// Per-shape key checks: one shape, then the check.
bool Checked(EffectContext& context) {
    context.Drawn();
    return context.EscapeRead();
}

void NewScreen(EffectContext& context, GraphicsMode mode) {
    context.ClearScreen();
    context.EnterMode(mode);
}

bool RandomLines(EffectContext& c) {  // D
    NewScreen(c, k16);
    for (int i = 0; i < 250; ++i) {
        float x = c.R() * 640, y = c.R() * 480;
        c.screen.LineTo(x, y, c.Colour15());
        c.Drawn();
    }
    return c.EscapeRead();
}

bool BoxedBoxes(EffectContext& c) {  // E: nearest(R x 15 + 1) reaches 16, drawn as 15
    float x = c.R() * 640, y = c.R() * 480;
    c.screen.FilledBoxTo(x, y, RoundHalfEven(c.R() * 15.0f + 1.0f));
    return Checked(c);
}

bool RandomCircles(EffectContext& c) {  // F
    float radius = c.R() * 320;
    c.screen.Circle(320, 240, radius, c.Colour15(), 0.6166667f);
    return Checked(c);
}

bool EmptyBoxes(EffectContext& c) {  // G
    NewScreen(c, k16);
    for (int i = 0; i < 150; ++i) {
        float x = c.R() * 640, y = c.R() * 480;
        c.screen.BoxTo(x, y, c.Colour15());
        if (Checked(c)) return true;
    }
    return false;
}

bool ManyCircles(EffectContext& c) {  // H
    float x = c.R() * 640, y = c.R() * 480;
    float radius = c.R() * 140 + 10;
    c.screen.Circle(x, y, radius, c.Colour15());
    return Checked(c);
}

bool TwistingStar(EffectContext& c) {  // I
    float x = c.R() * 640 + 1, y = c.R() * 480 + 1;
    c.screen.Line(320, 240, x, y, c.Colour15());
    return Checked(c);
}

bool SquaredBoxes(EffectContext& c) {  // J
    float n = c.R() * 240 + 1;
    c.screen.Box(n + 320, 240 - n, 320 - n, n + 240, c.Colour15());
    return Checked(c);
}

bool FourSquares(EffectContext& c) {  // K
    auto box = [&c](float ax, float ay, float bx, float by) {
        c.screen.Box(ax, ay, bx, by, c.Colour15());
        c.Drawn();
    };
    for (int n = 1; n <= 110; ++n) box(120 - n, 320 + n, 220 + n, 320 - n);
    for (int n = 110; n >= 1; --n) box(220 + n, 100 + n, 120 - n, 100 - n);
    for (int n = 1; n <= 110; ++n) box(530 + n, 100 + n, 430 - n, 100 - n);
    for (int n = 110; n >= 1; --n) box(430 - n, 320 + n, 530 + n, 320 - n);
    return c.EscapeRead();
}

bool BoxDiamond(EffectContext& c) {  // M
    for (int n = 0; n <= 300; ++n) {
        c.screen.Box(n, 300 - n, 640 - n, n + 180, c.Colour15());
        c.Drawn();
    }
    return c.EscapeRead();
}

bool RandomStar(EffectContext& c) {  // N
    float s = static_cast<float>(FloorInt(c.R() * 20 + 1));
    for (float m = 1; m <= 480; m += s) {
        c.screen.Line(640, m + 1, 1, 480 - m, c.Colour15());
        c.Drawn();
    }
    for (float m = 1; m <= 640; m += s) {
        c.screen.Line(m + 1, 480, 640 - m, 1, c.Colour15());
        c.Drawn();
    }
    return c.EscapeRead();
}

// O and P: two stepped sweeps with a fractional step, boxes or lines.
bool Grid(EffectContext& c, float s, bool boxes) {
    auto shape = [&c, boxes](float ax, float ay, float bx, float by) {
        int colour = c.Colour232();
        if (boxes) {
            c.screen.Box(ax, ay, bx, by, colour);
        } else {
            c.screen.Line(ax, ay, bx, by, colour);
        }
        c.Drawn();
    };
    for (float m = 1; m <= 320; m += s) shape(m, 0, 320 - m, 200);
    for (float m = 1; m <= 200; m += s) shape(320, m, 0, 200 - m);
    return c.EscapeRead();
}

bool ColourGrid(EffectContext& c) {  // O
    return Grid(c, c.R() * 150 + 5, true);
}

bool ColourStar(EffectContext& c) {  // P
    return Grid(c, c.R() * 15 + 5, false);
}

bool Diamond256(EffectContext& c) {  // Q
    float s = c.R() * 15 + 5;
    for (float m = 1; m <= 200; m += s) {
        c.screen.FilledBox(m, 100 - m, 320 - m, m + 100, c.Colour232());
        c.Drawn();
    }
    return c.EscapeRead();
}

bool Circles256(EffectContext& c) {  // R
    float a = c.R() * 5 + 1;
    float b = c.R() * 10 + 1;
    float radius = c.R() * 160;
    c.screen.Circle(160, 100, radius, c.Colour232(), a / b);
    return Checked(c);
}

struct RandomShapeEffect {
    char letter;
    GraphicsMode mode;
    // Shapes per second in the paced front ends: a few hundred where the keys are checked
    // per shape; a pass within about half a second where they are checked per pass.
    double shapesPerSecond;
    Pass pass;
};

constexpr RandomShapeEffect kEffects[] = {
    {'D', k16, 1000, RandomLines}, {'E', k16, 400, BoxedBoxes},   {'F', k16, 400, RandomCircles},
    {'G', k16, 400, EmptyBoxes},   {'H', k16, 400, ManyCircles},  {'I', k16, 400, TwistingStar},
    {'J', k16, 400, SquaredBoxes}, {'K', k16, 1500, FourSquares}, {'M', k16, 1000, BoxDiamond},
    {'N', k16, 2000, RandomStar},  {'O', k256, 200, ColourGrid},  {'P', k256, 200, ColourStar},
    {'Q', k256, 100, Diamond256},  {'R', k256, 400, Circles256},
};

}  // namespace

bool RunRandomShapeEffect(EffectContext& context, char letter) {
    for (const RandomShapeEffect& effect : kEffects) {
        if (effect.letter != letter) continue;
        context.SetPace(effect.shapesPerSecond);
        NewScreen(context, effect.mode);
        while (!effect.pass(context)) {
        }
        context.ClearScreen();
        return true;
    }
    return false;
}

}  // namespace corvane::demos_graphics
