// Code page 437 to Unicode, with the glyph characters for the control range.
#include "corvane/platform/graphics/cp437.h"

#include <array>

namespace corvane::platform {
namespace {

constexpr std::array<char32_t, 32> kLowCharacters = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Characters 128-255.
constexpr char32_t kHighCharacters[] =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(sizeof(kHighCharacters) / sizeof(char32_t) == 129);

struct LookAlike {
    char32_t character;
    int code;
};

// Unicode characters that fonts and texts use for the same glyph.
constexpr LookAlike kLookAlikes[] = {
    {U'\u03B2', 225},  // Greek small beta for the sharp s
    {U'\u03BC', 230},  // Greek small mu for the micro sign
    {U'\u2126', 234},  // ohm sign for capital omega
    {U'\u03D5', 237},  // phi symbol for small phi
    {U'\u2211', 228},  // n-ary summation for capital sigma
};

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) {
    if (code < 32) return kLowCharacters[code];
    if (code == 127) return U'\u2302';
    if (code < 127) return static_cast<char32_t>(code);
    return kHighCharacters[code - 128];
}

int UnicodeToCp437(char32_t character) {
    if (character >= 32 && character < 127) return static_cast<int>(character);
    for (int code = 0; code < 256; ++code) {
        if (code != 0 && Cp437ToUnicode(static_cast<uint8_t>(code)) == character) return code;
    }
    for (const LookAlike& alike : kLookAlikes) {
        if (alike.character == character) return alike.code;
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t character) {
    auto c = static_cast<uint32_t>(character);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Cp437ToUtf8(uint8_t code) {
    std::string out;
    AppendUtf8(out, Cp437ToUnicode(code));
    return out;
}

}  // namespace corvane::platform
