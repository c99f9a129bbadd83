/*
 * Turns a key position and the modifier state into the bytes a program reads. PcKeyAt sorts the
 * key into one of three groups: letters, computed from their index; editing keys, paired with
 * their keypad twins; and a plain table for the rest. Within a group Alt wins over Ctrl, and Ctrl
 * over Shift and the locks. The outcome is a single int, which Encode turns into zero, one or two
 * bytes. Nothing is kept between calls, so the result depends on the arguments alone.
 */
#include "corvane/platform/pc_key_map.h"

#include <array>

namespace corvane::platform {
namespace {

// A table value is a plain character (0-255), an extended key (kExt + scan code), or
// kNone when the combination delivers nothing.
constexpr int kNone = -1;
// One above the largest character, so a single int holds both kinds without overlap: F1 is 256 +
// 59 = 315, and Encode subtracts 256 to get 59 back.
constexpr int kExt = 0x100;

// One column is used per key press; Ctrl+Shift reads `ctrl`. The array size must equal the number
// of rows, because a row left over would be zero-filled and match KeyPosition::kNone.
struct KeyRow {
    KeyPosition key;
    int normal;
    int shift;
    int ctrl;
    int alt;
};

// Keys whose meaning does not depend on Caps Lock or Num Lock.
constexpr std::array<KeyRow, 45> kKeys = {{
    {KeyPosition::kDigit1, '1', '!', kNone, kExt + 120},
    {KeyPosition::kDigit2, '2', '@', kExt + 3, kExt + 121},
    {KeyPosition::kDigit3, '3', '#', kNone, kExt + 122},
    {KeyPosition::kDigit4, '4', '$', kNone, kExt + 123},
    {KeyPosition::kDigit5, '5', '%', kNone, kExt + 124},
    {KeyPosition::kDigit6, '6', '^', 30, kExt + 125},
    {KeyPosition::kDigit7, '7', '&', kNone, kExt + 126},
    {KeyPosition::kDigit8, '8', '*', kNone, kExt + 127},
    {KeyPosition::kDigit9, '9', '(', kNone, kExt + 128},
    {KeyPosition::kDigit0, '0', ')', kNone, kExt + 129},
    {KeyPosition::kMinus, '-', '_', 31, kExt + 130},
    {KeyPosition::kEquals, '=', '+', kNone, kExt + 131},
    {KeyPosition::kLeftBracket, '[', '{', 27, kExt + 26},
    {KeyPosition::kRightBracket, ']', '}', 29, kExt + 27},
    {KeyPosition::kSemicolon, ';', ':', kNone, kExt + 39},
    {KeyPosition::kApostrophe, '\'', '"', kNone, kExt + 40},
    {KeyPosition::kGrave, '`', '~', kNone, kExt + 41},
    {KeyPosition::kBackslash, '\\', '|', 28, kExt + 43},
    {KeyPosition::kComma, ',', '<', kNone, kExt + 51},
    {KeyPosition::kPeriod, '.', '>', kNone, kExt + 52},
    {KeyPosition::kSlash, '/', '?', kNone, kExt + 53},
    {KeyPosition::kSpace, ' ', ' ', ' ', ' '},
    {KeyPosition::kReturn, 13, 13, 10, kExt + 28},
    {KeyPosition::kEscape, 27, 27, 27, kExt + 1},
    {KeyPosition::kBackspace, 8, 8, 127, kExt + 14},
    {KeyPosition::kTab, 9, kExt + 15, kExt + 148, kExt + 165},
    {KeyPosition::kF1, kExt + 59, kExt + 84, kExt + 94, kExt + 104},
    {KeyPosition::kF2, kExt + 60, kExt + 85, kExt + 95, kExt + 105},
    {KeyPosition::kF3, kExt + 61, kExt + 86, kExt + 96, kExt + 106},
    {KeyPosition::kF4, kExt + 62, kExt + 87, kExt + 97, kExt + 107},
    {KeyPosition::kF5, kExt + 63, kExt + 88, kExt + 98, kExt + 108},
    {KeyPosition::kF6, kExt + 64, kExt + 89, kExt + 99, kExt + 109},
    {KeyPosition::kF7, kExt + 65, kExt + 90, kExt + 100, kExt + 110},
    {KeyPosition::kF8, kExt + 66, kExt + 91, kExt + 101, kExt + 111},
    {KeyPosition::kF9, kExt + 67, kExt + 92, kExt + 102, kExt + 112},
    {KeyPosition::kF10, kExt + 68, kExt + 93, kExt + 103, kExt + 113},
    {KeyPosition::kF11, kExt + 133, kExt + 135, kExt + 137, kExt + 139},
    {KeyPosition::kF12, kExt + 134, kExt + 136, kExt + 138, kExt + 140},
    {KeyPosition::kKeypadEnter, 13, 13, 10, kExt + 166},
    {KeyPosition::kKeypadDivide, '/', '/', kExt + 149, kExt + 164},
    {KeyPosition::kKeypadMultiply, '*', '*', kExt + 150, kExt + 55},
    {KeyPosition::kKeypadMinus, '-', '-', kExt + 142, kExt + 74},
    {KeyPosition::kKeypadPlus, '+', '+', kExt + 144, kExt + 78},
    {KeyPosition::kNonUsBackslash, '\\', '|', 28, kExt + 43},
    {KeyPosition::kKeypad5, kNone, kNone, kExt + 143, kNone},
}};

// The grey cursor and editing keys: normal, Ctrl and Alt codes (Shift changes nothing).
struct EditRow {
    KeyPosition grey;
    // The keypad twin shares the row's scan codes and differs from the grey key under Num Lock and
    // Alt.
    KeyPosition keypad;
    char keypad_char;
    // The three codes are stored without kExt; EditKeyValue adds it.
    int scan;
    int ctrl_scan;
    int alt_scan;
};

constexpr std::array<EditRow, 10> kEditKeys = {{
    {KeyPosition::kHome, KeyPosition::kKeypad7, '7', 71, 119, 151},
    {KeyPosition::kUp, KeyPosition::kKeypad8, '8', 72, 141, 152},
    {KeyPosition::kPageUp, KeyPosition::kKeypad9, '9', 73, 132, 153},
    {KeyPosition::kLeft, KeyPosition::kKeypad4, '4', 75, 115, 155},
    {KeyPosition::kRight, KeyPosition::kKeypad6, '6', 77, 116, 157},
    {KeyPosition::kEnd, KeyPosition::kKeypad1, '1', 79, 117, 159},
    {KeyPosition::kDown, KeyPosition::kKeypad2, '2', 80, 145, 160},
    {KeyPosition::kPageDown, KeyPosition::kKeypad3, '3', 81, 118, 161},
    {KeyPosition::kInsert, KeyPosition::kKeypad0, '0', 82, 146, 162},
    {KeyPosition::kDelete, KeyPosition::kKeypadPeriod, '.', 83, 147, 163},
}};

// Scan codes of the letters A to Z.
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// kNone has to be tested first, since -1 would otherwise reach the last line and come out as byte
// 255. The two-byte form starts with a zero byte, so callers must go by the string's size and not
// treat it as a C string: 315 gives the bytes 0 and 59.
std::string Encode(int value) {
    if (value == kNone) return "";
    if (value >= kExt) return std::string{'\0', static_cast<char>(value - kExt)};
    return std::string(1, static_cast<char>(value));
}

// `index` must be 0 to 25, as it is used unchecked in kLetterScan. For C (index 2), Ctrl gives
// character 3 and Alt gives the bytes 0 and 46.
std::string LetterKey(int index, PcModifiers mods) {
    if (mods.alt) return Encode(kExt + kLetterScan[index]);
    if (mods.ctrl) return Encode(index + 1);
    // Shift and Caps Lock cancel each other: with both on, the letter is lower case.
    bool upper = mods.shift != mods.capsLock;
    return Encode((upper ? 'A' : 'a') + index);
}

// Ctrl gives both twins the same code whatever Num Lock says, while Alt gives a code for the grey
// key alone.
int EditKeyValue(const EditRow& row, bool from_keypad, PcModifiers mods) {
    if (mods.alt) return from_keypad ? kNone : kExt + row.alt_scan;
    if (mods.ctrl) return kExt + row.ctrl_scan;
    // Shift reverses Num Lock here. Keypad 7 with Num Lock on delivers '7'; with Shift held as
    // well it delivers 256 + 71, the same as grey Home.
    if (from_keypad && mods.numLock != mods.shift) return row.keypad_char;
    return kExt + row.scan;
}

}  // namespace

std::string PcKeyAt(KeyPosition key, PcModifiers mods) {
    // Letters between kA and kZ have no enumerators, so this relies on their numbers being
    // contiguous.
    if (key >= KeyPosition::kA && key <= KeyPosition::kZ) {
        return LetterKey(static_cast<int>(key) - static_cast<int>(KeyPosition::kA), mods);
    }
    for (const EditRow& row : kEditKeys) {
        if (key == row.grey) return Encode(EditKeyValue(row, false, mods));
        if (key == row.keypad) return Encode(EditKeyValue(row, true, mods));
    }
    // No key stands in both tables, so the order of the two searches does not affect the result.
    for (const KeyRow& row : kKeys) {
        if (row.key != key) continue;
        if (mods.alt) return Encode(row.alt);
        if (mods.ctrl) return Encode(row.ctrl);
        if (mods.shift) return Encode(row.shift);
        return Encode(row.normal);
    }
    return "";
}

}  // namespace corvane::platform
