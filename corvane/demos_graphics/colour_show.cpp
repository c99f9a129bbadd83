/*
 * Runs fifteen drawing phases from a table, each a function that returns true once it has read
 * ESC, which ends the pass and the show. The phases share the context's state: colourValue carries
 * over from one to the next, and the bouncing phases also use the shape and the rings. Only the
 * first phase enters the graphics mode, so the others rely on it having run. Most phases draw over
 * what the one before left on the screen.
 */
#include "corvane/demos_graphics/colour_show.h"

#include "corvane/demos_graphics/bouncing_shape.h"

namespace corvane::demos_graphics {
namespace {

constexpr float kWidth = 320;
constexpr float kHeight = 200;
constexpr float kCentreX = 160;
constexpr float kCentreY = 100;

// The ray end point of phases 1 and 2: one pixel on per ray, wrapping before the edges.
struct RayEnd {
    // Advance runs before the first ray, which therefore ends at (2, 2). y repeats after 198 rays
    // and x after 318, so the pair repeats after 10494, and 20000 rays go round nearly twice.
    float x = 1, y = 1;
    void Advance() {
        y += 1;
        if (y == 199) y = 1;
        x += 1;
        if (x == 319) x = 1;
    }
};

float& Colour(EffectContext& c) {
    return c.state.colourValue;
}

// c = R x 247, the colour of the next shape as nearest(c).
int NewColour(EffectContext& c) {
    // The unrounded value stays in colourValue, where BounceStep reads and rounds it itself; the
    // bouncing phases can therefore ignore the result. Colour247 gives the same range but leaves
    // colourValue alone.
    Colour(c) = c.R() * 247;
    return RoundHalfEven(Colour(c));
}

bool CountedRays(EffectContext& c) {  // 1: the colour counts 2..146, 1, 2, ...
    c.ClearScreen();
    c.EnterMode(GraphicsMode::k320x200x256);
    RayEnd end;
    Colour(c) = 1;
    for (int i = 0; i < 20000; ++i) {
        end.Advance();
        Colour(c) += 1;
        // The exact comparison holds because the value starts at 1 and grows by whole numbers,
        // which a float stores exactly.
        if (Colour(c) == 147) Colour(c) = 1;
        c.screen.SetDrawingColour(RoundHalfEven(Colour(c)));
        c.screen.Line(kCentreX, kCentreY, end.x, end.y, RoundHalfEven(Colour(c)));
        c.Drawn();
        if (c.EscapeRead()) return true;
    }
    return false;
}

bool RandomRays(EffectContext& c) {  // 2: no key check
    RayEnd end;
    for (int i = 0; i < 20000; ++i) {
        end.Advance();
        // The line below names no colour, so the drawing colour has to be set for each ray.
        c.screen.SetDrawingColour(NewColour(c));
        c.screen.Line(kCentreX, kCentreY, end.x, end.y);
        c.Drawn();
    }
    return false;
}

// Phases 12 and 13: a cleared screen, a fresh shape, then 20 rounds of `steps` bouncing
// steps, the screen cleared after each round.
bool BouncingRounds(EffectContext& c, ShapeKind trail, int steps) {
    c.ClearScreen();
    // Only the shape starts afresh. The rings keep the positions of earlier steps, so the first
    // steps of the trail draw those.
    c.state.shape = BouncingShape{};
    const BouncingShape& shape = c.state.shape;
    // Uses the colour left by the phase before, since NewColour is first called inside the rounds.
    c.screen.Line(shape.x1, shape.y1, shape.x2, shape.y2, RoundHalfEven(Colour(c)));
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < steps; ++i) {
            NewColour(c);
            if (BounceStep(c, trail, kWidth, kHeight)) return true;
        }
        c.ClearScreen();
    }
    return false;
}

bool BouncingLines(EffectContext& c) {  // 3: over the rays, not cleared
    c.state.shape = BouncingShape{};
    for (int round = 0; round < 5; ++round) {
        // Starts at the current point, wherever the last drawing left it, and ends at the shape's
        // second corner.
        c.screen.LineTo(c.state.shape.x2, c.state.shape.y2, RoundHalfEven(Colour(c)));
        c.Drawn();
        for (int i = 0; i < 30 * 50; ++i) {
            NewColour(c);
            if (BounceStep(c, ShapeKind::kLine, kWidth, kHeight)) return true;
        }
    }
    return false;
}

bool CrossingLines(EffectContext& c) {  // 4: paced per cycle
    for (int cycle = 0; cycle < 100; ++cycle) {
        // The added 1 keeps the spacing at 1 or more, so the loops below end. Both sets of lines
        // pass through the centre: m = 20 joins (20, 0) to (300, 200), whose middle is (160, 100).
        float s = c.R() * 10 + 1;
        for (float m = 1; m <= 320; m += s) c.screen.Line(m, 0, 320 - m, 200, c.Colour247());
        s = c.R() * 10 + 1;
        for (float m = 1; m <= 200; m += s) c.screen.Line(320, m, 0, 200 - m, c.Colour247());
        c.Drawn();
        if (c.EscapeRead()) return true;
    }
    return c.EscapeRead();
}

bool ChainedBoxes(EffectContext& c) {  // 5
    for (int i = 0; i < 10000; ++i) {
        // Colour, x and y are drawn in separate steps to fix the order in which they take random
        // numbers; as arguments of one call their order would be unspecified.
        int colour = NewColour(c);
        float x = c.R() * 320, y = c.R() * 200;
        c.screen.BoxTo(x, y, colour);
        c.Drawn();
    }
    // The single key check of this phase: at 5000 boxes per second ESC can wait about two seconds.
    return c.EscapeRead();
}

bool ScatteredCircles(EffectContext& c) {  // 6
    for (int i = 0; i < 5000; ++i) {
        int colour = NewColour(c);
        float x = c.R() * 320, y = c.R() * 200;
        float radius = c.R() * 140;
        c.screen.Circle(x, y, radius, colour);
        c.Drawn();
    }
    return c.EscapeRead();
}

bool GrowingBoxes(EffectContext& c) {  // 7
    for (int round = 0; round < 150; ++round) {
        for (int n = 1; n <= 100; ++n) {
            int colour = NewColour(c);
            // Grows from a flat box at the centre, (221, 99) to (99, 101), to the full screen,
            // (320, 0) to (0, 200), at n = 100.
            c.screen.Box(n + 220, 100 - n, 100 - n, n + 100, colour);
            c.Drawn();
        }
    }
    return c.EscapeRead();
}

bool CirclePairs(EffectContext& c) {  // 8
    for (int i = 0; i < 5000; ++i) {
        float radius = c.R() * 160;
        c.screen.Circle(kCentreX, kCentreY, radius, c.Colour247(), 0.6153846f);
        radius = c.R() * 100;
        c.screen.Circle(kCentreX, kCentreY, radius, c.Colour247());
        // Two circles count as two units, so the 5000 pairs take two seconds at the phase's rate
        // of 5000.
        c.Drawn(2);
        if (c.EscapeRead()) return true;
    }
    return false;
}

bool StarBurst(EffectContext& c) {  // 9
    for (int i = 0; i < 100000; ++i) {
        float x = c.R() * 319, y = c.R() * 199;
        c.screen.Line(kCentreX, kCentreY, x, y, c.Colour247());
        c.Drawn();
        if (c.EscapeRead()) return true;
    }
    return false;
}

bool WideBoxes(EffectContext& c) {  // 10
    for (int round = 0; round < 100; ++round) {
        for (int n = 1; n <= 100; ++n) {
            // The box gets taller and narrower as n grows: (1, 99) to (319, 101) at first, (100,
            // 0) to (220, 200) at the end.
            c.screen.Box(n, 100 - n, 320 - n, n + 100, c.Colour247());
            c.Drawn();
            if (c.EscapeRead()) return true;
        }
    }
    return false;
}

bool WideFilledBoxes(EffectContext& c) {  // 11: checked before each group of 100
    for (int round = 0; round < 25; ++round) {
        if (c.EscapeRead()) return true;
        for (int n = 1; n <= 100; ++n) {
            c.screen.FilledBox(n, 100 - n, 320 - n, n + 100, c.Colour247());
            c.Drawn();
        }
    }
    return false;
}

bool BouncingBoxes(EffectContext& c) {  // 12
    return BouncingRounds(c, ShapeKind::kBox, 400);
}

bool BouncingFilledBoxes(EffectContext& c) {  // 13
    return BouncingRounds(c, ShapeKind::kFilledBox, 150);
}

bool ChainedFilledBoxes(EffectContext& c) {  // 14
    for (int i = 0; i < 1000; ++i) {
        int colour = NewColour(c);
        float x = c.R() * 320, y = c.R() * 200;
        c.screen.FilledBoxTo(x, y, colour);
        c.Drawn();
    }
    return c.EscapeRead();
}

bool Fills(EffectContext& c) {  // 15: bounded by the fill colour itself; no key check
    for (int i = 0; i < 100; ++i) {
        // Rounded down, this gives whole colours 0-246, so the rounding in the next line changes
        // nothing.
        Colour(c) = static_cast<float>(FloorInt(c.R() * 247));
        c.screen.SetDrawingColour(RoundHalfEven(Colour(c)));
        c.screen.Paint(100, 100);
        c.Drawn();
    }
    return false;
}

struct Phase {
    bool (*run)(EffectContext&);
    // Units per second in the paced front ends, so that every phase lasts a few seconds.
    double unitsPerSecond;
};

// The position in the table is the phase number, and CountedRays must stay first because it sets
// the mode. A missing row would still compile and leave a null function pointer at the end.
constexpr Phase kPhases[kColourShowPhases] = {
    {CountedRays, 10000},        {RandomRays, 10000},       {BouncingLines, 1500},
    {CrossingLines, 20},         {ChainedBoxes, 5000},      {ScatteredCircles, 2500},
    {GrowingBoxes, 5000},        {CirclePairs, 5000},       {StarBurst, 25000},
    {WideBoxes, 5000},           {WideFilledBoxes, 1000},   {BouncingBoxes, 2000},
    {BouncingFilledBoxes, 1000}, {ChainedFilledBoxes, 500}, {Fills, 50},
};

}  // namespace

bool RunColourShowPhase(EffectContext& context, int phase) {
    // The number is not checked: 0 or 16 would read outside the table.
    const Phase& p = kPhases[phase - 1];
    context.SetPace(p.unitsPerSecond);
    return p.run(context);
}

bool RunColourShowPass(EffectContext& context) {
    for (int phase = 1; phase <= kColourShowPhases; ++phase) {
        // Phases without a key check return false, so an ESC pressed during them can only take
        // effect at a check in a later phase or pass.
        if (RunColourShowPhase(context, phase)) return true;
    }
    return false;
}

void RunColourShow(EffectContext& context) {
    while (!RunColourShowPass(context)) {
    }
}

}  // namespace corvane::demos_graphics
