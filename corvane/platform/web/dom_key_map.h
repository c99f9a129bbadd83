// The page's key presses as the PC keyboard codes the window delivers: a KeyboardEvent's
// code names the key's position (as SDL's scan codes do), and the page passes its modifier
// state as bits.
#pragma once

#include <string>
#include <string_view>

#include "corvane/platform/pc_key_map.h"

namespace corvane::platform::web {

// The modifier bits the page sends with a key (page/corvane_page.js sets them).
enum ModifierBit : int {
    kShiftBit = 1,
    kCtrlBit = 2,
    kAltBit = 4,
    kCapsLockBit = 8,
    kNumLockBit = 16,
};

// The position named by a KeyboardEvent.code ("KeyA", "Digit1", "ArrowUp", "Numpad7", ...);
// KeyPosition::kNone for keys the PC keyboard has no place for.
KeyPosition KeyPositionOfCode(std::string_view code);

PcModifiers ModifiersFromBits(int bits);

// The bytes a key press delivers (pc_key_map.h): empty when it delivers nothing.
std::string PcKeyForCode(std::string_view code, int modifierBits);

}  // namespace corvane::platform::web
