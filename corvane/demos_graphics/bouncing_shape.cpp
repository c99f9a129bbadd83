/*
 * Moves a shape one step at a time and draws the trail that follows it. BounceStep takes the
 * shape, the rings and the colour from the shared state, so callers set colourValue before a step;
 * it draws through DrawShape and moves each coordinate through MoveCorner, which uses up random
 * numbers only at an edge.
 */
#include "corvane/demos_graphics/bouncing_shape.h"

namespace corvane::demos_graphics {

void DrawShape(GraphicsScreen& screen, ShapeKind kind, float x1, float y1, float x2, float y2,
               int colour) {
    switch (kind) {
        case ShapeKind::kLine:
            return screen.Line(x1, y1, x2, y2, colour);
        case ShapeKind::kBox:
            return screen.Box(x1, y1, x2, y2, colour);
        case ShapeKind::kFilledBox:
            return screen.FilledBox(x1, y1, x2, y2, colour);
    }
}

void MoveCorner(EffectContext& context, float& coordinate, float& step, float limit) {
    coordinate += step;
    if (coordinate >= 0 && coordinate <= limit) return;
    coordinate -= step;
    float sign = step > 0 ? 1.0f : (step < 0 ? -1.0f : 0.0f);
    float a = context.R();
    float b = context.R();
    float c = context.R();
    // With draws of 0.5, 0.4 and 0.2 a step of 3 becomes -(2 + 1) = -3; the new size stays below
    // 15.
    step = -sign * (10.0f * a * b + 5.0f * c);
}

bool BounceStep(EffectContext& context, ShapeKind trail, float width, float height) {
    BouncingShape& shape = context.state.shape;
    HistoryRings& rings = context.state.rings;
    int i = shape.ringIndex;
    // Must come before slot i is overwritten below: it still holds the position stored one full
    // turn of the ring ago.
    DrawShape(context.screen, trail, rings.firstX[i], rings.firstY[i], rings.secondX[i],
              rings.secondY[i], RoundHalfEven(context.state.colourValue));
    MoveCorner(context, shape.x2, shape.dx2, width);
    MoveCorner(context, shape.x1, shape.dx1, width);
    MoveCorner(context, shape.y2, shape.dy2, height);
    MoveCorner(context, shape.y1, shape.dy1, height);
    rings.firstX[i] = shape.x1;
    rings.secondX[i] = shape.x2;
    rings.firstY[i] = shape.y1;
    rings.secondY[i] = shape.y2;
    shape.ringIndex = i + 1 == kRingSize ? 0 : i + 1;
    context.Drawn();
    return context.EscapeRead();
}

}  // namespace corvane::demos_graphics
