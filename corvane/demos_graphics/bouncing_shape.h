// The bouncing shape with its delayed trail: a shape whose corners move and bounce off the
// screen's edges, while each step draws the position stored eleven steps earlier. Used by
// the effects A, B, C, S, T and U and by phases of the 256-colour show.
#pragma once

#include "corvane/demos_graphics/effect_context.h"

namespace corvane::demos_graphics {

enum class ShapeKind { kLine, kBox, kFilledBox };

// Draws `kind` from (x1, y1) to (x2, y2) in `colour`.
void DrawShape(GraphicsScreen& screen, ShapeKind kind, float x1, float y1, float x2, float y2,
               int colour);

// Adds `step` to `coordinate`; when that leaves [0, limit], takes it back and replaces the
// step by -sign(step) x (10 x R x R + 5 x R), pointing back into the screen.
void MoveCorner(EffectContext& context, float& coordinate, float& step, float limit);

// One step: draws the ring entry at ringIndex as `trail` in nearest(colourValue), moves the
// corners (x2, x1, y2, y1 in this order), stores them at ringIndex, advances ringIndex and
// checks the keys. True when ESC was read.
bool BounceStep(EffectContext& context, ShapeKind trail, float width, float height);

}  // namespace corvane::demos_graphics
