// The fourteen random-shape effects D-K and M-R of the graphics demonstration: each draws
// passes of shapes with random positions, sizes and colours, never erasing, until ESC at
// one of its key checks.
#pragma once

#include "corvane/demos_graphics/effect_context.h"

namespace corvane::demos_graphics {

// Runs the random-shape effect of `letter` until ESC and clears the screen; false when
// `letter` is not one of them.
bool RunRandomShapeEffect(EffectContext& context, char letter);

}  // namespace corvane::demos_graphics
