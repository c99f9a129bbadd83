#include "corvane/platform/terminal/curses_key_map.h"

#include <curses.h>
#include <term.h>

#include <array>
#include <string_view>

namespace corvane::platform {
namespace {

std::string Ext(int scan) {
    return std::string{'\0', static_cast<char>(scan)};
}

struct FixedKey {
    int key;
    int scan;
};

// Cursor and editing keys, alone and with Shift (which the PC keyboard ignores for them).
constexpr std::array<FixedKey, 20> kEditKeys = {{
    {KEY_UP, 72},    {KEY_DOWN, 80},  {KEY_LEFT, 75},  {KEY_RIGHT, 77},  {KEY_PPAGE, 73},
    {KEY_NPAGE, 81}, {KEY_HOME, 71},  {KEY_END, 79},   {KEY_IC, 82},     {KEY_DC, 83},
    {KEY_SR, 72},    {KEY_SF, 80},    {KEY_SLEFT, 75}, {KEY_SRIGHT, 77}, {KEY_SPREVIOUS, 73},
    {KEY_SNEXT, 81}, {KEY_SHOME, 71}, {KEY_SEND, 79},  {KEY_SIC, 82},    {KEY_SDC, 83},
}};

// Terminfo's numbered function keys come in groups of twelve: plain, Shift, Ctrl,
// Ctrl+Shift (no PC code), Alt. Scan codes for F1-F10 and F11-F12 in each group.
struct FunctionGroup {
    int firstF10;  // scan code of F1; F2-F10 follow
    int f11;
    int f12;
};
constexpr std::array<FunctionGroup, 5> kFunctionGroups = {{
    {59, 133, 134},
    {84, 135, 136},
    {94, 137, 138},
    {0, 0, 0},
    {104, 139, 140},
}};

std::string FunctionKey(int number) {
    int group = (number - 1) / 12;
    int index = (number - 1) % 12;
    if (group >= static_cast<int>(kFunctionGroups.size())) return "";
    const FunctionGroup& g = kFunctionGroups[group];
    if (g.firstF10 == 0) return "";
    if (index < 10) return Ext(g.firstF10 + index);
    return Ext(index == 10 ? g.f11 : g.f12);
}

// The cursor and editing keys with their scan codes alone (and with Shift), with Ctrl and
// with Alt, and the stems of terminfo's extended names for their modified forms (suffix 5
// is Ctrl, 3 is Alt).
struct EditingKey {
    const char* terminfoStem;
    int plain;
    int ctrl;
    int alt;
};
enum EditingKeyIndex {
    kUp,
    kDown,
    kLeft,
    kRight,
    kHome,
    kEnd,
    kPageUp,
    kPageDown,
    kInsert,
    kDelete
};
constexpr std::array<EditingKey, 10> kEditingKeys = {{
    {"kUP", 72, 141, 152},
    {"kDN", 80, 145, 160},
    {"kLFT", 75, 115, 155},
    {"kRIT", 77, 116, 157},
    {"kHOM", 71, 119, 151},
    {"kEND", 79, 117, 159},
    {"kPRV", 73, 132, 153},
    {"kNXT", 81, 118, 161},
    {"kIC", 82, 146, 162},
    {"kDC", 83, 147, 163},
}};

// The modifier parameter of xterm-style sequences: 1 + (Shift 1, Alt 2, Ctrl 4).
enum class Modifier { kNone, kShift, kAlt, kCtrl, kOther };

Modifier ModifierOf(int parameter) {
    switch (parameter) {
        case 0:
        case 1:
            return Modifier::kNone;
        case 2:
            return Modifier::kShift;
        case 3:
            return Modifier::kAlt;
        case 5:
            return Modifier::kCtrl;
        default:
            return Modifier::kOther;
    }
}

std::string EditingKeyCode(int index, Modifier modifier) {
    const EditingKey& key = kEditingKeys[index];
    switch (modifier) {
        case Modifier::kNone:
        case Modifier::kShift:
            return Ext(key.plain);
        case Modifier::kCtrl:
            return Ext(key.ctrl);
        case Modifier::kAlt:
            return Ext(key.alt);
        default:
            return "";
    }
}

// F1-F12 with a modifier: the terminfo numbering (13-24 Shift, 25-36 Ctrl, 49-60 Alt).
std::string FunctionKeyCode(int number, Modifier modifier) {
    switch (modifier) {
        case Modifier::kNone:
            return FunctionKey(number);
        case Modifier::kShift:
            return FunctionKey(number + 12);
        case Modifier::kCtrl:
            return FunctionKey(number + 24);
        case Modifier::kAlt:
            return FunctionKey(number + 48);
        default:
            return "";
    }
}

// The final letter of CSI and SS3 key sequences: cursor keys, Home, End and F1-F4.
std::string LetterKey(char final, Modifier modifier) {
    switch (final) {
        case 'A':
            return EditingKeyCode(kUp, modifier);
        case 'B':
            return EditingKeyCode(kDown, modifier);
        case 'C':
            return EditingKeyCode(kRight, modifier);
        case 'D':
            return EditingKeyCode(kLeft, modifier);
        case 'H':
            return EditingKeyCode(kHome, modifier);
        case 'F':
            return EditingKeyCode(kEnd, modifier);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return FunctionKeyCode(final - 'P' + 1, modifier);
        default:
            return "";
    }
}

// The number of "CSI n ~" sequences: editing keys in the VT220 (1-6) and rxvt (7, 8)
// numbering, function keys in the VT220 one (11-15 F1-F5, 17-21 F6-F10, 23-24 F11-F12).
std::string TildeKey(int number, Modifier modifier) {
    constexpr int kByNumber[] = {-1,      kHome,     kInsert, kDelete, kEnd,
                                 kPageUp, kPageDown, kHome,   kEnd};
    if (number >= 1 && number <= 8) return EditingKeyCode(kByNumber[number], modifier);
    constexpr int kFunctionNumbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int f = 0; f < 12; ++f) {
        if (kFunctionNumbers[f] == number) return FunctionKeyCode(f + 1, modifier);
    }
    return "";
}

// Up to two numeric parameters separated by ';' (anything else makes the sequence unknown).
bool ReadParameters(std::string_view text, int* first, int* second) {
    int* target = first;
    for (char c : text) {
        if (c == ';' && target == first) {
            target = second;
        } else if (c >= '0' && c <= '9' && *target < 1000) {
            *target = *target * 10 + (c - '0');
        } else {
            return false;
        }
    }
    return true;
}

// Scan codes of the letters A to Z.
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Alt with the other keys: the codes the PC keyboard gives them.
struct AltKey {
    char plain;
    char shifted;
    int scan;
};
constexpr std::array<AltKey, 12> kAltKeys = {{
    {'-', '_', 130},
    {'=', '+', 131},
    {'[', '{', 26},
    {']', '}', 27},
    {';', ':', 39},
    {'\'', '"', 40},
    {'`', '~', 41},
    {'\\', '|', 43},
    {',', '<', 51},
    {'.', '>', 52},
    {'/', '?', 53},
    {'\r', '\r', 28},
}};

}  // namespace

std::string PcKeyForAltChar(int ch) {
    if (ch >= 'a' && ch <= 'z') return Ext(kLetterScan[ch - 'a']);
    if (ch >= 'A' && ch <= 'Z') return Ext(kLetterScan[ch - 'A']);
    if (ch >= '1' && ch <= '9') return Ext(120 + ch - '1');
    if (ch == '0') return Ext(129);
    for (const AltKey& k : kAltKeys) {
        if (ch == k.plain || ch == k.shifted) return Ext(k.scan);
    }
    return "";
}

std::string PcKeyForCursesKey(int key) {
    for (const FixedKey& k : kEditKeys) {
        if (k.key == key) return Ext(k.scan);
    }
    if (key >= KEY_F(1) && key <= KEY_F(60)) return FunctionKey(key - KEY_F0);
    switch (key) {
        case KEY_BACKSPACE:
            return "\b";
        case KEY_ENTER:
            return "\r";
        case KEY_BTAB:
            return Ext(15);
        default:
            return "";
    }
}

std::string PcKeyForEscapeSequence(std::string_view sequence) {
    if (sequence.size() == 2 && sequence[0] == 'O') return LetterKey(sequence[1], Modifier::kNone);
    // The Linux console's F1-F5: "[[A" to "[[E".
    if (sequence.size() == 3 && sequence.substr(0, 2) == "[[" && sequence[2] >= 'A' &&
        sequence[2] <= 'E')
        return FunctionKey(sequence[2] - 'A' + 1);
    if (sequence.size() < 2 || sequence[0] != '[') return "";
    char final = sequence.back();
    int first = 0, second = 0;
    if (!ReadParameters(sequence.substr(1, sequence.size() - 2), &first, &second)) return "";
    if (final == '~') return TildeKey(first, ModifierOf(second));
    // "[1;5A" and the like: the key's number is 1, the modifier follows.
    if (first > 1) return "";
    return LetterKey(final, ModifierOf(second));
}

std::string PcKeyForCursesChar(int cp437) {
    if (cp437 < 0 || cp437 > 255) return "";
    // Terminals send DEL for the Backspace key; the PC keyboard sends 8.
    if (cp437 == 127) return "\b";
    return std::string(1, static_cast<char>(cp437));
}

void CursesKeyMap::LearnExtendedKeys() {
    for (const EditingKey& key : kEditingKeys) {
        Learn(std::string(key.terminfoStem) + "5", key.ctrl);
        Learn(std::string(key.terminfoStem) + "3", key.alt);
    }
}

void CursesKeyMap::Learn(const std::string& name, int scan) {
    char* sequence = tigetstr(name.c_str());
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return;
    int code = key_defined(sequence);
    if (code > 0) extended_[code] = scan;
}

std::string CursesKeyMap::Translate(int key) const {
    auto found = extended_.find(key);
    if (found != extended_.end()) return Ext(found->second);
    return PcKeyForCursesKey(key);
}

}  // namespace corvane::platform
