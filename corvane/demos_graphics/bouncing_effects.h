// The six effects built on the bouncing shape with its delayed trail: A (Random Boxes),
// B (256 Rdm Boxs1), C (Random Lines), S (256 Rdm Boxe2), T (256 Rdm Boxs3), U (256 Rdm Lines).
#pragma once

#include "corvane/demos_graphics/effect_context.h"

namespace corvane::demos_graphics {

// Shapes per second in the paced front ends.
constexpr double kBouncingStepsPerSecond = 400;

// Runs the bouncing-shape effect of `letter` until ESC; false when `letter` is not one.
bool RunBouncingEffect(EffectContext& context, char letter);

}  // namespace corvane::demos_graphics
