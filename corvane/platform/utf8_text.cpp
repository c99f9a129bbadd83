#include "corvane/platform/utf8_text.h"

#include "corvane/platform/graphics/cp437.h"

namespace corvane::platform {

namespace {

// Decodes one UTF-8 sequence at text[pos], advancing pos; malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    unsigned char lead = static_cast<unsigned char>(text[pos++]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'\uFFFD';
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) return U'\uFFFD';
        unsigned char next = static_cast<unsigned char>(text[pos]);
        if ((next & 0xC0) != 0x80) return U'\uFFFD';
        code = (code << 6) | (next & 0x3F);
        ++pos;
    }
    return code;
}

}  // namespace

std::string Utf8ToCp437(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t code = NextCodePoint(utf8, pos);
        // ASCII, control characters included, is the same in code page 437.
        int c = code < 0x80 ? static_cast<int>(code) : UnicodeToCp437(code);
        out += static_cast<char>(c < 0 ? '?' : c);
    }
    return out;
}

}  // namespace corvane::platform
