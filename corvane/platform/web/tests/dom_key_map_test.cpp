/*
 * Checks the translation of browser key codes in two ways. A table of keys is compared with the
 * window's translation of the same physical keys, which keeps the two front ends alike but would
 * miss an error both share. The last test therefore pins results to literal bytes, and the one
 * before it holds names that must yield nothing.
 */
#include "corvane/platform/web/dom_key_map.h"

#include <gtest/gtest.h>

#include "corvane/platform/window/sdl_key_map.h"

namespace corvane::platform::web {
namespace {

struct SameKey {
    const char* code;  // KeyboardEvent.code
    SDL_Scancode scancode;
};

// Every key the page passes on, with the SDL scan code of the same key: the page must
// deliver what the window delivers for it, with every combination of modifiers (a name
// tied to the wrong position, or a letter or digit counted wrong, shows here).
constexpr SameKey kSameKeys[] = {
    {"KeyA", SDL_SCANCODE_A},
    {"KeyM", SDL_SCANCODE_M},
    {"KeyZ", SDL_SCANCODE_Z},
    {"Digit1", SDL_SCANCODE_1},
    {"Digit5", SDL_SCANCODE_5},
    {"Digit9", SDL_SCANCODE_9},
    {"Digit0", SDL_SCANCODE_0},
    {"Enter", SDL_SCANCODE_RETURN},
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Tab", SDL_SCANCODE_TAB},
    {"Space", SDL_SCANCODE_SPACE},
    {"Minus", SDL_SCANCODE_MINUS},
    {"Equal", SDL_SCANCODE_EQUALS},
    {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
    {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
    {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"Semicolon", SDL_SCANCODE_SEMICOLON},
    {"Quote", SDL_SCANCODE_APOSTROPHE},
    {"Backquote", SDL_SCANCODE_GRAVE},
    {"Comma", SDL_SCANCODE_COMMA},
    {"Period", SDL_SCANCODE_PERIOD},
    {"Slash", SDL_SCANCODE_SLASH},
    {"F1", SDL_SCANCODE_F1},
    {"F10", SDL_SCANCODE_F10},
    {"F11", SDL_SCANCODE_F11},
    {"F12", SDL_SCANCODE_F12},
    {"Insert", SDL_SCANCODE_INSERT},
    {"Home", SDL_SCANCODE_HOME},
    {"PageUp", SDL_SCANCODE_PAGEUP},
    {"Delete", SDL_SCANCODE_DELETE},
    {"End", SDL_SCANCODE_END},
    {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"ArrowRight", SDL_SCANCODE_RIGHT},
    {"ArrowLeft", SDL_SCANCODE_LEFT},
    {"ArrowDown", SDL_SCANCODE_DOWN},
    {"ArrowUp", SDL_SCANCODE_UP},
    {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
    {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
    {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"Numpad1", SDL_SCANCODE_KP_1},
    {"Numpad5", SDL_SCANCODE_KP_5},
    {"Numpad9", SDL_SCANCODE_KP_9},
    {"Numpad0", SDL_SCANCODE_KP_0},
    {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
    {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH},
};

TEST(DomKeyMap, DeliversWhatTheWindowDeliversForTheSameKey) {
    for (const SameKey& key : kSameKeys) {
        // The counter is itself the modifier set: 0 to 31 runs through every combination of the
        // five lowest bits, from none held to all five at once.
        for (int bits = 0; bits < 32; ++bits) {
            EXPECT_EQ(PcKeyForCode(key.code, bits),
                      PcKeyForSdl(key.scancode, ModifiersFromBits(bits)))
                << key.code << " with modifier bits " << bits;
        }
    }
}

TEST(DomKeyMap, KeysWithoutAPlaceDeliverNothing) {
    // Several names are one step from a valid one: Key and Digit lack their last character, KeyAA
    // has one too many, Keya ends in lower case and DigitA has a letter for a digit. Matching the
    // prefix alone would let them through.
    for (const char* code :
         {"", "ShiftLeft", "ControlRight", "AltLeft", "MetaLeft", "CapsLock", "NumLock", "Key",
          "KeyAA", "Keya", "Digit", "DigitA", "F13", "Numpad", "ContextMenu"}) {
        EXPECT_EQ(KeyPositionOfCode(code), KeyPosition::kNone) << code;
        // WebFrontEnd queues only non-empty results, so an empty string is what makes it drop the
        // press.
        EXPECT_EQ(PcKeyForCode(code, 0), "") << code;
    }
}

TEST(DomKeyMap, ModifierBitsAsThePageSendsThem) {
    EXPECT_EQ(PcKeyForCode("KeyQ", 0), "q");
    EXPECT_EQ(PcKeyForCode("KeyQ", kShiftBit), "Q");
    EXPECT_EQ(PcKeyForCode("KeyQ", kCapsLockBit), "Q");
    // Shift and Caps Lock cancel each other on a letter.
    EXPECT_EQ(PcKeyForCode("KeyQ", kShiftBit | kCapsLockBit), "q");
    // Q is the 17th letter, so Ctrl gives byte 17, which is 0x11.
    EXPECT_EQ(PcKeyForCode("KeyQ", kCtrlBit), std::string(1, '\x11'));
    // The length 2 is needed: without it the string would end at its leading zero byte and compare
    // as empty.
    EXPECT_EQ(PcKeyForCode("KeyQ", kAltBit), std::string("\0\x10", 2));
    EXPECT_EQ(PcKeyForCode("Numpad7", kNumLockBit), "7");
    EXPECT_EQ(PcKeyForCode("Numpad7", 0), std::string("\0\x47", 2));
}

}  // namespace
}  // namespace corvane::platform::web
