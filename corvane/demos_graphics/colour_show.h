// Effect L, the 256-colour show: fifteen drawing phases in the 320 x 200 mode, run in a loop
// until ESC at one of their key checks. Phases 3, 12 and 13 use the bouncing shape.
#pragma once

#include "corvane/demos_graphics/effect_context.h"

namespace corvane::demos_graphics {

constexpr int kColourShowPhases = 15;

// Runs phase `phase` (1-15) at its pace; true when ESC was read at one of its key checks.
bool RunColourShowPhase(EffectContext& context, int phase);

// Phases 1 to 15 once; true when ESC was read.
bool RunColourShowPass(EffectContext& context);

// The show until ESC.
void RunColourShow(EffectContext& context);

}  // namespace corvane::demos_graphics
