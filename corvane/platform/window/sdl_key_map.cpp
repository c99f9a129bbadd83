/*
 * Translates an SDL scancode and the modifier state into the bytes a PC program reads for that
 * key. Letters are computed, while the cursor keys with their keypad twins and the remaining keys
 * come from two tables; all three paths end in the same encoding step. The result is one byte for
 * a character, two for an extended key, and empty when nothing is delivered. Where several
 * modifiers are held, Alt wins over Ctrl, and Ctrl over Shift.
 */
#include "corvane/platform/window/sdl_key_map.h"

#include <array>

namespace corvane::platform {
namespace {

// A table value is a plain character (0-255), an extended key (kExt + scan code), or
// kNone when the combination delivers nothing.
constexpr int kNone = -1;
// Lies just above the byte range, so one comparison separates the character 27 from the extended
// key kExt + 27.
constexpr int kExt = 0x100;

// One column per modifier; exactly one is read for a key press, so combinations such as Ctrl+Shift
// need no entry of their own.
struct KeyRow {
    SDL_Scancode scancode;
    int normal;
    int shift;
    int ctrl;
    int alt;
};

// Keys whose meaning does not depend on Caps Lock or Num Lock.
constexpr std::array<KeyRow, 45> kKeys = {{
    {SDL_SCANCODE_1, '1', '!', kNone, kExt + 120},
    {SDL_SCANCODE_2, '2', '@', kExt + 3, kExt + 121},
    {SDL_SCANCODE_3, '3', '#', kNone, kExt + 122},
    {SDL_SCANCODE_4, '4', '$', kNone, kExt + 123},
    {SDL_SCANCODE_5, '5', '%', kNone, kExt + 124},
    {SDL_SCANCODE_6, '6', '^', 30, kExt + 125},
    {SDL_SCANCODE_7, '7', '&', kNone, kExt + 126},
    {SDL_SCANCODE_8, '8', '*', kNone, kExt + 127},
    {SDL_SCANCODE_9, '9', '(', kNone, kExt + 128},
    {SDL_SCANCODE_0, '0', ')', kNone, kExt + 129},
    {SDL_SCANCODE_MINUS, '-', '_', 31, kExt + 130},
    {SDL_SCANCODE_EQUALS, '=', '+', kNone, kExt + 131},
    {SDL_SCANCODE_LEFTBRACKET, '[', '{', 27, kExt + 26},
    {SDL_SCANCODE_RIGHTBRACKET, ']', '}', 29, kExt + 27},
    {SDL_SCANCODE_SEMICOLON, ';', ':', kNone, kExt + 39},
    {SDL_SCANCODE_APOSTROPHE, '\'', '"', kNone, kExt + 40},
    {SDL_SCANCODE_GRAVE, '`', '~', kNone, kExt + 41},
    {SDL_SCANCODE_BACKSLASH, '\\', '|', 28, kExt + 43},
    {SDL_SCANCODE_COMMA, ',', '<', kNone, kExt + 51},
    {SDL_SCANCODE_PERIOD, '.', '>', kNone, kExt + 52},
    {SDL_SCANCODE_SLASH, '/', '?', kNone, kExt + 53},
    {SDL_SCANCODE_SPACE, ' ', ' ', ' ', ' '},
    {SDL_SCANCODE_RETURN, 13, 13, 10, kExt + 28},
    {SDL_SCANCODE_ESCAPE, 27, 27, 27, kExt + 1},
    {SDL_SCANCODE_BACKSPACE, 8, 8, 127, kExt + 14},
    {SDL_SCANCODE_TAB, 9, kExt + 15, kExt + 148, kExt + 165},
    {SDL_SCANCODE_F1, kExt + 59, kExt + 84, kExt + 94, kExt + 104},
    {SDL_SCANCODE_F2, kExt + 60, kExt + 85, kExt + 95, kExt + 105},
    {SDL_SCANCODE_F3, kExt + 61, kExt + 86, kExt + 96, kExt + 106},
    {SDL_SCANCODE_F4, kExt + 62, kExt + 87, kExt + 97, kExt + 107},
    {SDL_SCANCODE_F5, kExt + 63, kExt + 88, kExt + 98, kExt + 108},
    {SDL_SCANCODE_F6, kExt + 64, kExt + 89, kExt + 99, kExt + 109},
    {SDL_SCANCODE_F7, kExt + 65, kExt + 90, kExt + 100, kExt + 110},
    {SDL_SCANCODE_F8, kExt + 66, kExt + 91, kExt + 101, kExt + 111},
    {SDL_SCANCODE_F9, kExt + 67, kExt + 92, kExt + 102, kExt + 112},
    {SDL_SCANCODE_F10, kExt + 68, kExt + 93, kExt + 103, kExt + 113},
    {SDL_SCANCODE_F11, kExt + 133, kExt + 135, kExt + 137, kExt + 139},
    {SDL_SCANCODE_F12, kExt + 134, kExt + 136, kExt + 138, kExt + 140},
    {SDL_SCANCODE_KP_ENTER, 13, 13, 10, kExt + 166},
    {SDL_SCANCODE_KP_DIVIDE, '/', '/', kExt + 149, kExt + 164},
    {SDL_SCANCODE_KP_MULTIPLY, '*', '*', kExt + 150, kExt + 55},
    {SDL_SCANCODE_KP_MINUS, '-', '-', kExt + 142, kExt + 74},
    {SDL_SCANCODE_KP_PLUS, '+', '+', kExt + 144, kExt + 78},
    {SDL_SCANCODE_NONUSBACKSLASH, '\\', '|', 28, kExt + 43},
    {SDL_SCANCODE_KP_5, kNone, kNone, kExt + 143, kNone},
}};

// The grey cursor and editing keys: normal, Ctrl and Alt codes (Shift changes nothing).
struct EditRow {
    SDL_Scancode grey;
    // Shares the row's scan codes with the grey key, but also depends on Num Lock and Shift.
    SDL_Scancode keypad;
    char keypad_char;
    int scan;
    int ctrl_scan;
    int alt_scan;
};

// These hold bare scan codes without kExt, unlike the table above; EditKeyValue adds it.
constexpr std::array<EditRow, 10> kEditKeys = {{
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, '7', 71, 119, 151},
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, '8', 72, 141, 152},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, '9', 73, 132, 153},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, '4', 75, 115, 155},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, '6', 77, 116, 157},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, '1', 79, 117, 159},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, '2', 80, 145, 160},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, '3', 81, 118, 161},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, '0', 82, 146, 162},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, '.', 83, 147, 163},
}};

// Scan codes of the letters A to Z.
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// An extended key becomes a zero byte and its code: F1, kExt + 59, gives the bytes 0 and 59. The
// string therefore has to be handled by its length, not as zero-terminated text.
std::string Encode(int value) {
    if (value == kNone) return "";
    if (value >= kExt) return std::string{'\0', static_cast<char>(value - kExt)};
    return std::string(1, static_cast<char>(value));
}

// The index runs from 0 for A to 25 for Z. Without Alt or Ctrl it is added to the base letter.
std::string LetterKey(int index, PcModifiers mods) {
    if (mods.alt) return Encode(kExt + kLetterScan[index]);
    // Ctrl+A gives 1 and Ctrl+Z gives 26, whatever Shift and Caps Lock are.
    if (mods.ctrl) return Encode(index + 1);
    // Shift reverses Caps Lock, so both together give a small letter.
    bool upper = mods.shift != mods.capsLock;
    return Encode((upper ? 'A' : 'a') + index);
}

int EditKeyValue(const EditRow& row, bool from_keypad, PcModifiers mods) {
    // Alt with a keypad key delivers nothing, while the grey twin has its own Alt code.
    if (mods.alt) return from_keypad ? kNone : kExt + row.alt_scan;
    if (mods.ctrl) return kExt + row.ctrl_scan;
    // Shift reverses Num Lock here: keypad 7 gives '7' with Num Lock alone, but the Home code 71
    // with both or neither. Ctrl was handled before, so it ignores Num Lock.
    if (from_keypad && mods.numLock != mods.shift) return row.keypad_char;
    return kExt + row.scan;
}

}  // namespace

// The Shift, Ctrl and Alt masks each cover the left and right key, so a nonzero test accepts
// either side.
PcModifiers PcModifiersFromSdl(Uint16 sdlMod) {
    PcModifiers mods;
    mods.shift = (sdlMod & KMOD_SHIFT) != 0;
    mods.ctrl = (sdlMod & KMOD_CTRL) != 0;
    mods.alt = (sdlMod & KMOD_ALT) != 0;
    mods.capsLock = (sdlMod & KMOD_CAPS) != 0;
    mods.numLock = (sdlMod & KMOD_NUM) != 0;
    return mods;
}

std::string PcKeyForSdl(SDL_Scancode scancode, PcModifiers mods) {
    // SDL numbers the letter scancodes consecutively from A to Z, which makes the difference a
    // valid index into kLetterScan.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return LetterKey(scancode - SDL_SCANCODE_A, mods);
    }
    // No scancode appears in both tables, so the order of the two searches does not affect the
    // result.
    for (const EditRow& row : kEditKeys) {
        if (scancode == row.grey) return Encode(EditKeyValue(row, false, mods));
        if (scancode == row.keypad) return Encode(EditKeyValue(row, true, mods));
    }
    for (const KeyRow& row : kKeys) {
        if (row.scancode != scancode) continue;
        if (mods.alt) return Encode(row.alt);
        if (mods.ctrl) return Encode(row.ctrl);
        if (mods.shift) return Encode(row.shift);
        return Encode(row.normal);
    }
    // A key in neither table gives the same empty string as a kNone entry, so callers cannot tell
    // them apart.
    return "";
}

}  // namespace corvane::platform
