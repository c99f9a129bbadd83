/*
 * Checks the exact bytes PcKeyForSdl returns for a scancode and a set of modifiers, and how
 * PcModifiersFromSdl reads SDL's modifier bits. One parameterized test runs over four tables:
 * named keys, characters, the keypad and keys that deliver nothing. The tables build their
 * modifiers by hand through Mods, so a fault in reading SDL's bits shows up in the separate
 * modifier test and not in the tables.
 */
#include "corvane/platform/window/sdl_key_map.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

// Builds the two-byte form, character 0 and then the scan code. The brace list sets the length to
// 2; a string made from a C literal would stop at the leading zero and come out empty. Codes above
// 127, such as 133 for F11, go through the cast to char and keep their bit pattern.
std::string Ext(int scan) {
    return std::string{'\0', static_cast<char>(scan)};
}

// The two locks default to off, so most rows name just shift, ctrl and alt, in that order.
PcModifiers Mods(bool shift, bool ctrl, bool alt, bool caps = false, bool num = false) {
    PcModifiers m;
    m.shift = shift;
    m.ctrl = ctrl;
    m.alt = alt;
    m.capsLock = caps;
    m.numLock = num;
    return m;
}

// The expected value is a std::string and not a C string, so that the comparison covers the length
// and any zero byte. An empty string means the key delivers nothing, which differs from a string
// holding one zero byte.
struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    PcModifiers mods;
    std::string expected;
};

class SdlKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMapTest, DeliversPcCodes) {
    const KeyCase& c = GetParam();
    // All rows share this one assertion, so the name is what tells which row failed.
    EXPECT_EQ(PcKeyForSdl(c.scancode, c.mods), c.expected) << c.name;
}

const PcModifiers kPlain = Mods(false, false, false);
const PcModifiers kShift = Mods(true, false, false);
const PcModifiers kCtrl = Mods(false, true, false);
const PcModifiers kAlt = Mods(false, false, true);

// The function key codes are not one unbroken run: F1 to F10 take 59 to 68, but F11 and F12 take
// 133 and 134, and shift or alt moves a key to another code (shift F1 is 84, alt F12 is 140).
// Shift leaves the arrow's code alone while ctrl changes it, from 75 to 115 for left. Tab is a
// character when plain and a scan code when shifted.
INSTANTIATE_TEST_SUITE_P(
    NamedKeys, SdlKeyMapTest,
    ::testing::Values(KeyCase{"up", SDL_SCANCODE_UP, kPlain, Ext(72)},
                      KeyCase{"down", SDL_SCANCODE_DOWN, kPlain, Ext(80)},
                      KeyCase{"left", SDL_SCANCODE_LEFT, kPlain, Ext(75)},
                      KeyCase{"right", SDL_SCANCODE_RIGHT, kPlain, Ext(77)},
                      KeyCase{"page up", SDL_SCANCODE_PAGEUP, kPlain, Ext(73)},
                      KeyCase{"page down", SDL_SCANCODE_PAGEDOWN, kPlain, Ext(81)},
                      KeyCase{"home", SDL_SCANCODE_HOME, kPlain, Ext(71)},
                      KeyCase{"end", SDL_SCANCODE_END, kPlain, Ext(79)},
                      KeyCase{"insert", SDL_SCANCODE_INSERT, kPlain, Ext(82)},
                      KeyCase{"delete", SDL_SCANCODE_DELETE, kPlain, Ext(83)},
                      KeyCase{"shifted arrow is still the arrow", SDL_SCANCODE_UP, kShift, Ext(72)},
                      KeyCase{"ctrl left", SDL_SCANCODE_LEFT, kCtrl, Ext(115)},
                      KeyCase{"F1", SDL_SCANCODE_F1, kPlain, Ext(59)},
                      KeyCase{"F10", SDL_SCANCODE_F10, kPlain, Ext(68)},
                      KeyCase{"F11", SDL_SCANCODE_F11, kPlain, Ext(133)},
                      KeyCase{"F12", SDL_SCANCODE_F12, kPlain, Ext(134)},
                      KeyCase{"shift F1", SDL_SCANCODE_F1, kShift, Ext(84)},
                      KeyCase{"alt F12", SDL_SCANCODE_F12, kAlt, Ext(140)},
                      KeyCase{"enter", SDL_SCANCODE_RETURN, kPlain, "\r"},
                      KeyCase{"keypad enter", SDL_SCANCODE_KP_ENTER, kPlain, "\r"},
                      KeyCase{"escape", SDL_SCANCODE_ESCAPE, kPlain, "\x1b"},
                      KeyCase{"tab", SDL_SCANCODE_TAB, kPlain, "\t"},
                      KeyCase{"shift tab", SDL_SCANCODE_TAB, kShift, Ext(15)},
                      KeyCase{"backspace", SDL_SCANCODE_BACKSPACE, kPlain, "\b"},
                      KeyCase{"space", SDL_SCANCODE_SPACE, kPlain, " "}));

// Caps lock and shift cancel out on letters, so both together give a small z, and caps lock has no
// effect on digits. Ctrl keeps the low five bits of the character: c is 0x63 and gives 0x03, and
// the left bracket is 0x5B and gives 0x1B, the same byte as escape. Alt gives a scan code in place
// of the character, with 120 for the digit 1.
INSTANTIATE_TEST_SUITE_P(
    Characters, SdlKeyMapTest,
    ::testing::Values(
        KeyCase{"a", SDL_SCANCODE_A, kPlain, "a"}, KeyCase{"shift a", SDL_SCANCODE_A, kShift, "A"},
        KeyCase{"caps z", SDL_SCANCODE_Z, Mods(false, false, false, true), "Z"},
        KeyCase{"caps shift z", SDL_SCANCODE_Z, Mods(true, false, false, true), "z"},
        KeyCase{"caps leaves digits", SDL_SCANCODE_1, Mods(false, false, false, true), "1"},
        KeyCase{"ctrl c", SDL_SCANCODE_C, kCtrl, "\x03"},
        KeyCase{"alt x", SDL_SCANCODE_X, kAlt, Ext(45)},
        KeyCase{"alt q", SDL_SCANCODE_Q, kAlt, Ext(16)},
        KeyCase{"digit 7", SDL_SCANCODE_7, kPlain, "7"},
        KeyCase{"shift 2", SDL_SCANCODE_2, kShift, "@"},
        KeyCase{"shift 0", SDL_SCANCODE_0, kShift, ")"},
        KeyCase{"alt 1", SDL_SCANCODE_1, kAlt, Ext(120)},
        KeyCase{"minus", SDL_SCANCODE_MINUS, kPlain, "-"},
        KeyCase{"shift equals", SDL_SCANCODE_EQUALS, kShift, "+"},
        KeyCase{"shift semicolon", SDL_SCANCODE_SEMICOLON, kShift, ":"},
        KeyCase{"apostrophe", SDL_SCANCODE_APOSTROPHE, kPlain, "'"},
        KeyCase{"shift apostrophe", SDL_SCANCODE_APOSTROPHE, kShift, "\""},
        KeyCase{"shift grave", SDL_SCANCODE_GRAVE, kShift, "~"},
        KeyCase{"backslash", SDL_SCANCODE_BACKSLASH, kPlain, "\\"},
        KeyCase{"shift comma", SDL_SCANCODE_COMMA, kShift, "<"},
        KeyCase{"shift slash", SDL_SCANCODE_SLASH, kShift, "?"},
        KeyCase{"right bracket", SDL_SCANCODE_RIGHTBRACKET, kPlain, "]"},
        KeyCase{"ctrl left bracket is escape", SDL_SCANCODE_LEFTBRACKET, kCtrl, "\x1b"}));

// The digit comes when exactly one of num lock and shift is on. Otherwise keypad 8 gives 72, the
// code of the up arrow, and the period gives 83, the code of delete. Plus is a character even with
// num lock off.
INSTANTIATE_TEST_SUITE_P(
    Keypad, SdlKeyMapTest,
    ::testing::Values(KeyCase{"keypad 8 with num lock", SDL_SCANCODE_KP_8,
                              Mods(false, false, false, false, true), "8"},
                      KeyCase{"keypad 8 without num lock", SDL_SCANCODE_KP_8, kPlain, Ext(72)},
                      KeyCase{"shift reverses num lock", SDL_SCANCODE_KP_8,
                              Mods(true, false, false, false, true), Ext(72)},
                      KeyCase{"keypad period with num lock", SDL_SCANCODE_KP_PERIOD,
                              Mods(false, false, false, false, true), "."},
                      KeyCase{"keypad period without num lock", SDL_SCANCODE_KP_PERIOD, kPlain,
                              Ext(83)},
                      KeyCase{"keypad plus", SDL_SCANCODE_KP_PLUS, kPlain, "+"}));

INSTANTIATE_TEST_SUITE_P(
    Silent, SdlKeyMapTest,
    ::testing::Values(KeyCase{"shift alone", SDL_SCANCODE_LSHIFT, kShift, ""},
                      KeyCase{"ctrl alone", SDL_SCANCODE_LCTRL, kCtrl, ""},
                      KeyCase{"caps lock key", SDL_SCANCODE_CAPSLOCK, kPlain, ""},
                      KeyCase{"ctrl 1 delivers nothing", SDL_SCANCODE_1, kCtrl, ""}));

TEST(SdlModifiers, ReadsEitherSideAndLocks) {
    // Each modifier has a left and a right bit in SDL; mixing sides here, and using right alt
    // below, shows that one side is enough to set the flag.
    PcModifiers m = PcModifiersFromSdl(KMOD_RSHIFT | KMOD_LCTRL | KMOD_CAPS);
    EXPECT_TRUE(m.shift);
    EXPECT_TRUE(m.ctrl);
    EXPECT_FALSE(m.alt);
    EXPECT_TRUE(m.capsLock);
    EXPECT_FALSE(m.numLock);
    PcModifiers n = PcModifiersFromSdl(KMOD_RALT | KMOD_NUM);
    EXPECT_TRUE(n.alt);
    EXPECT_TRUE(n.numLock);
    EXPECT_FALSE(n.shift);
}

}  // namespace
}  // namespace corvane::platform
