// Translates SDL key presses into the codes a PC keyboard delivers: one character, or
// character 0 followed by the key's scan code for keys without a character. Keys are read
// by physical position with a US layout, as the BIOS keyboard tables did.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <string>

namespace corvane::platform {

struct PcModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    bool numLock = false;
};

// Reads the modifier state out of an SDL key event's mod field.
PcModifiers PcModifiersFromSdl(Uint16 sdlMod);

// The bytes the key delivers with these modifiers: empty for keys that deliver nothing
// (modifier keys alone, combinations the PC keyboard ignores), otherwise 1 or 2 bytes.
std::string PcKeyForSdl(SDL_Scancode scancode, PcModifiers mods);

}  // namespace corvane::platform
