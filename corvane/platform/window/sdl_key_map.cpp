/*
 * Turns an SDL key event into PC key bytes: the mod bits become a PcModifiers, and the scancode,
 * cast unchanged to a KeyPosition, goes with them to PcKeyAt.
 */
#include "corvane/platform/window/sdl_key_map.h"

namespace corvane::platform {
namespace {

constexpr bool SameNumber(SDL_Scancode scancode, KeyPosition key) {
    return static_cast<int>(scancode) == static_cast<int>(key);
}

// PcKeyForSdl casts without a table, so a mismatch in one of these sampled keys must stop the
// build.
static_assert(SameNumber(SDL_SCANCODE_A, KeyPosition::kA) &&
              SameNumber(SDL_SCANCODE_Z, KeyPosition::kZ) &&
              SameNumber(SDL_SCANCODE_0, KeyPosition::kDigit0) &&
              SameNumber(SDL_SCANCODE_SLASH, KeyPosition::kSlash) &&
              SameNumber(SDL_SCANCODE_F12, KeyPosition::kF12) &&
              SameNumber(SDL_SCANCODE_UP, KeyPosition::kUp) &&
              SameNumber(SDL_SCANCODE_KP_PERIOD, KeyPosition::kKeypadPeriod) &&
              SameNumber(SDL_SCANCODE_NONUSBACKSLASH, KeyPosition::kNonUsBackslash));

}  // namespace

PcModifiers PcModifiersFromSdl(Uint16 sdlMod) {
    PcModifiers mods;
    // KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each combine a left and a right bit, so either key sets
    // the flag.
    mods.shift = (sdlMod & KMOD_SHIFT) != 0;
    mods.ctrl = (sdlMod & KMOD_CTRL) != 0;
    mods.alt = (sdlMod & KMOD_ALT) != 0;
    mods.capsLock = (sdlMod & KMOD_CAPS) != 0;
    mods.numLock = (sdlMod & KMOD_NUM) != 0;
    return mods;
}

std::string PcKeyForSdl(SDL_Scancode scancode, PcModifiers mods) {
    return PcKeyAt(static_cast<KeyPosition>(scancode), mods);
}

}  // namespace corvane::platform
