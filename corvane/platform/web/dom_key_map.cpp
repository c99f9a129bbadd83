/*
 * Turns a browser key code and a set of modifier bits into the bytes a PC key press delivers.
 * PcKeyForCode first finds the key's position through KeyPositionOfCode, which computes letters
 * and digits and looks up other keys in a table. It then unpacks the bits with ModifiersFromBits
 * and hands both to PcKeyAt. KeyPosition::kNone means "no match" at each step, and ends as an
 * empty string.
 */
#include "corvane/platform/web/dom_key_map.h"

#include <array>

namespace corvane::platform::web {
namespace {

struct NamedKey {
    // A view of a string literal in the table, so it stays valid for the whole run.
    std::string_view code;
    KeyPosition key;
};

// The keys other than letters and digits, by the names of the UI Events key codes.
constexpr std::array<NamedKey, 55> kNamedKeys = {{
    {"Enter", KeyPosition::kReturn},
    {"Escape", KeyPosition::kEscape},
    {"Backspace", KeyPosition::kBackspace},
    {"Tab", KeyPosition::kTab},
    {"Space", KeyPosition::kSpace},
    {"Minus", KeyPosition::kMinus},
    {"Equal", KeyPosition::kEquals},
    {"BracketLeft", KeyPosition::kLeftBracket},
    {"BracketRight", KeyPosition::kRightBracket},
    {"Backslash", KeyPosition::kBackslash},
    {"Semicolon", KeyPosition::kSemicolon},
    {"Quote", KeyPosition::kApostrophe},
    {"Backquote", KeyPosition::kGrave},
    {"Comma", KeyPosition::kComma},
    {"Period", KeyPosition::kPeriod},
    {"Slash", KeyPosition::kSlash},
    {"F1", KeyPosition::kF1},
    {"F2", KeyPosition::kF2},
    {"F3", KeyPosition::kF3},
    {"F4", KeyPosition::kF4},
    {"F5", KeyPosition::kF5},
    {"F6", KeyPosition::kF6},
    {"F7", KeyPosition::kF7},
    {"F8", KeyPosition::kF8},
    {"F9", KeyPosition::kF9},
    {"F10", KeyPosition::kF10},
    {"F11", KeyPosition::kF11},
    {"F12", KeyPosition::kF12},
    {"Insert", KeyPosition::kInsert},
    {"Home", KeyPosition::kHome},
    {"PageUp", KeyPosition::kPageUp},
    {"Delete", KeyPosition::kDelete},
    {"End", KeyPosition::kEnd},
    {"PageDown", KeyPosition::kPageDown},
    {"ArrowRight", KeyPosition::kRight},
    {"ArrowLeft", KeyPosition::kLeft},
    {"ArrowDown", KeyPosition::kDown},
    {"ArrowUp", KeyPosition::kUp},
    {"NumpadDivide", KeyPosition::kKeypadDivide},
    {"NumpadMultiply", KeyPosition::kKeypadMultiply},
    {"NumpadSubtract", KeyPosition::kKeypadMinus},
    {"NumpadAdd", KeyPosition::kKeypadPlus},
    {"NumpadEnter", KeyPosition::kKeypadEnter},
    {"Numpad1", KeyPosition::kKeypad1},
    {"Numpad2", KeyPosition::kKeypad2},
    {"Numpad3", KeyPosition::kKeypad3},
    {"Numpad4", KeyPosition::kKeypad4},
    {"Numpad5", KeyPosition::kKeypad5},
    {"Numpad6", KeyPosition::kKeypad6},
    {"Numpad7", KeyPosition::kKeypad7},
    {"Numpad8", KeyPosition::kKeypad8},
    {"Numpad9", KeyPosition::kKeypad9},
    {"Numpad0", KeyPosition::kKeypad0},
    {"NumpadDecimal", KeyPosition::kKeypadPeriod},
    {"IntlBackslash", KeyPosition::kNonUsBackslash},
}};

// The position of the last character of `code` after `prefix`, counted from `first`:
// "KeyC" is the third letter, "Digit1" the first digit.
KeyPosition Numbered(std::string_view code, std::string_view prefix, char low, char high,
                     KeyPosition first) {
    // The exact length is required, so "KeyAB" and a bare "Key" both fail, and code.back() below
    // never meets an empty string.
    if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) {
        return KeyPosition::kNone;
    }
    char c = code.back();
    if (c < low || c > high) return KeyPosition::kNone;
    // This relies on the KeyPosition values from `first` on being consecutive in the order of the
    // characters: "KeyC" gives kA + 2 and "Digit5" gives kDigit1 + 4. Reordering that enum would
    // break the mapping without a compile error.
    return static_cast<KeyPosition>(static_cast<int>(first) + (c - low));
}

}  // namespace

KeyPosition KeyPositionOfCode(std::string_view code) {
    KeyPosition letter = Numbered(code, "Key", 'A', 'Z', KeyPosition::kA);
    if (letter != KeyPosition::kNone) return letter;
    // Digit1 to Digit9 come first, Digit0 after them, as on the keyboard.
    if (code == "Digit0") return KeyPosition::kDigit0;
    // The range starts at '1', so '0' would come back as kNone here; that is why it is handled
    // beforehand.
    KeyPosition digit = Numbered(code, "Digit", '1', '9', KeyPosition::kDigit1);
    if (digit != KeyPosition::kNone) return digit;
    // The match is exact and case-sensitive. Function and keypad keys are found here too, since
    // neither prefix above fits them.
    for (const NamedKey& named : kNamedKeys) {
        if (named.code == code) return named.key;
    }
    return KeyPosition::kNone;
}

// Each flag is tested by itself, so bits combine freely: 5 is shift (1) plus alt (4). Bits outside
// the five masks are ignored.
PcModifiers ModifiersFromBits(int bits) {
    PcModifiers mods;
    mods.shift = (bits & kShiftBit) != 0;
    mods.ctrl = (bits & kCtrlBit) != 0;
    mods.alt = (bits & kAltBit) != 0;
    mods.capsLock = (bits & kCapsLockBit) != 0;
    mods.numLock = (bits & kNumLockBit) != 0;
    return mods;
}

std::string PcKeyForCode(std::string_view code, int modifierBits) {
    KeyPosition key = KeyPositionOfCode(code);
    // A key without a position stops here, so PcKeyAt is never asked about kNone.
    if (key == KeyPosition::kNone) return "";
    return PcKeyAt(key, ModifiersFromBits(modifierBits));
}

}  // namespace corvane::platform::web
