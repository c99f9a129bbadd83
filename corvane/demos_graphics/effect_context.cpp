/*
 * Passes the effects' requests on to the platform. The context holds references, so platform and
 * state must outlive it.
 */
#include "corvane/demos_graphics/effect_context.h"

#include "corvane/platform/key_input.h"

namespace corvane::demos_graphics {

namespace key = corvane::platform::key;

// The pace starts at 400 units per second and holds until SetPace is called.
EffectContext::EffectContext(Platform& platform, GraphicsDemoState& state)
    : platform(platform), screen(platform.Graphics()), state(state), pace_(platform.Front(), 400) {}

float EffectContext::R() {
    return platform.Random().Draw();
}

bool EffectContext::EscapeRead() {
    return platform.Keys().Poll() == std::string(1, key::Escape);
}

void EffectContext::ClearScreen() {
    platform.Text().Cls();
}

void EffectContext::EnterMode(GraphicsMode mode) {
    platform.EnterGraphicsMode(mode);
}

}  // namespace corvane::demos_graphics
