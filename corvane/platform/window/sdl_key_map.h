// Translates SDL key presses into the codes a PC keyboard delivers (pc_key_map.h): SDL's
// scan codes name keys by position, with the numbers of KeyPosition.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <string>

#include "corvane/platform/pc_key_map.h"

namespace corvane::platform {

// Reads the modifier state out of an SDL key event's mod field.
PcModifiers PcModifiersFromSdl(Uint16 sdlMod);

// The bytes the key delivers with these modifiers: empty for keys that deliver nothing
// (modifier keys alone, combinations the PC keyboard ignores), otherwise 1 or 2 bytes.
std::string PcKeyForSdl(SDL_Scancode scancode, PcModifiers mods);

}  // namespace corvane::platform
