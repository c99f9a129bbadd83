// Translates key presses into the codes a PC keyboard delivers: one character, or character
// 0 followed by the key's scan code for keys without a character. Keys are read by physical
// position with a US layout, as the BIOS keyboard tables did. The window (SDL scan codes) and
// the web page (KeyboardEvent.code) both name keys by position.
#pragma once

#include <string>

namespace corvane::platform {

// A key by its place on the keyboard, numbered as the USB HID keyboard usage page numbers
// it (the numbers behind SDL's scan codes and the page's key code names).
enum class KeyPosition : int {
    kNone = 0,
    kA = 4,
    kZ = 29,  // the letters in between in alphabetical order
    kDigit1 = 30,
    kDigit2,
    kDigit3,
    kDigit4,
    kDigit5,
    kDigit6,
    kDigit7,
    kDigit8,
    kDigit9,
    kDigit0,
    kReturn = 40,
    kEscape,
    kBackspace,
    kTab,
    kSpace,
    kMinus,
    kEquals,
    kLeftBracket,
    kRightBracket,
    kBackslash,
    kSemicolon = 51,
    kApostrophe,
    kGrave,
    kComma,
    kPeriod,
    kSlash,
    kF1 = 58,
    kF2,
    kF3,
    kF4,
    kF5,
    kF6,
    kF7,
    kF8,
    kF9,
    kF10,
    kF11,
    kF12,
    kInsert = 73,
    kHome,
    kPageUp,
    kDelete,
    kEnd,
    kPageDown,
    kRight,
    kLeft,
    kDown,
    kUp,
    kKeypadDivide = 84,
    kKeypadMultiply,
    kKeypadMinus,
    kKeypadPlus,
    kKeypadEnter,
    kKeypad1,
    kKeypad2,
    kKeypad3,
    kKeypad4,
    kKeypad5,
    kKeypad6,
    kKeypad7,
    kKeypad8,
    kKeypad9,
    kKeypad0,
    kKeypadPeriod,
    kNonUsBackslash,
};

struct PcModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    bool numLock = false;
};

// The bytes the key delivers with these modifiers: empty for keys that deliver nothing
// (modifier keys alone, combinations the PC keyboard ignores), otherwise 1 or 2 bytes.
std::string PcKeyAt(KeyPosition key, PcModifiers mods);

}  // namespace corvane::platform
