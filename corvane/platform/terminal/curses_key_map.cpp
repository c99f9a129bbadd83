#include "corvane/platform/terminal/curses_key_map.h"

#include <curses.h>
#include <term.h>

#include <array>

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

// Terminfo's extended names of modified cursor keys: suffix 3 is Alt, 5 is Ctrl.
struct ExtendedName {
    const char* name;
    int scan;
};
constexpr std::array<ExtendedName, 20> kExtendedNames = {{
    {"kUP5", 141},  {"kDN5", 145},  {"kLFT5", 115}, {"kRIT5", 116}, {"kHOM5", 119},
    {"kEND5", 117}, {"kPRV5", 132}, {"kNXT5", 118}, {"kIC5", 146},  {"kDC5", 147},
    {"kUP3", 152},  {"kDN3", 160},  {"kLFT3", 155}, {"kRIT3", 157}, {"kHOM3", 151},
    {"kEND3", 159}, {"kPRV3", 153}, {"kNXT3", 161}, {"kIC3", 162},  {"kDC3", 163},
}};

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

std::string PcKeyForCursesChar(int cp437) {
    if (cp437 < 0 || cp437 > 255) return "";
    // Terminals send DEL for the Backspace key; the PC keyboard sends 8.
    if (cp437 == 127) return "\b";
    return std::string(1, static_cast<char>(cp437));
}

void CursesKeyMap::LearnExtendedKeys() {
    for (const ExtendedName& e : kExtendedNames) {
        char* sequence = tigetstr(e.name);
        if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
        int code = key_defined(sequence);
        if (code > 0) extended_[code] = e.scan;
    }
}

std::string CursesKeyMap::Translate(int key) const {
    auto found = extended_.find(key);
    if (found != extended_.end()) return Ext(found->second);
    return PcKeyForCursesKey(key);
}

}  // namespace corvane::platform
