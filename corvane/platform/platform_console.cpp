#include "corvane/platform/platform_console.h"

#include <cmath>

#include "corvane/platform/front_end.h"
#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/system_clock.h"
#include "corvane/platform/text_screen.h"

namespace corvane {

namespace {

// Decodes one UTF-8 sequence at text[pos], advancing pos; malformed bytes come out as '?'.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    unsigned char lead = static_cast<unsigned char>(text[pos++]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'?';
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) return U'?';
        unsigned char next = static_cast<unsigned char>(text[pos]);
        if ((next & 0xC0) != 0x80) return U'?';
        code = (code << 6) | (next & 0x3F);
        ++pos;
    }
    return code;
}

}  // namespace

PlatformConsole::PlatformConsole(TextScreen& screen, KeyInput& keys)
    : screen_(screen), keys_(keys) {}

void PlatformConsole::write(std::string_view text) {
    // One character at a time: the output runs on like a terminal, wrapping at the edge.
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t code = NextCodePoint(text, pos);
        if (code == U'\n') {
            screen_.Print("", true);
            continue;
        }
        int c = UnicodeToCp437(code);
        char byte = static_cast<char>(c < 0 ? '?' : c);
        screen_.Print(std::string_view(&byte, 1), false);
    }
}

int PlatformConsole::read_key() {
    std::string key = keys_.WaitKey();
    if (key.size() == 2 && key[0] == '\0') {
        return kShellExtendedKey + static_cast<unsigned char>(key[1]);
    }
    return static_cast<unsigned char>(key[0]);
}

std::string PlatformConsole::read_line() {
    std::string line = keys_.WholeLineInput("");
    std::string utf8;
    for (char c : line) utf8 += Cp437ToUtf8(static_cast<std::uint8_t>(c));
    return utf8;
}

void PlatformConsole::clear() {
    screen_.Cls();
}
int PlatformConsole::rows() const {
    return screen_.Rows();
}
int PlatformConsole::columns() const {
    return screen_.Columns();
}

PlatformShellHost::PlatformShellHost(FrontEnd& frontEnd) : frontEnd_(&frontEnd) {}

ShellDateTime PlatformShellHost::now() const {
    double seconds = frontEnd_->LocalSeconds();
    CivilTime t = ToCivilTime(seconds);
    int centi = static_cast<int>((seconds - std::floor(seconds)) * 100.0);
    return ShellDateTime{t.year, t.month, t.day, t.hour, t.minute, t.second, centi};
}

std::string PlatformShellHost::set_clock(const ShellDateTime& when) {
    if (frontEnd_->VirtualClock()) return "Operation not permitted";
    return OsShellHost::set_clock(when);
}

}  // namespace corvane
