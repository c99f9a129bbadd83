// Character-level scanning of the current source line (next_char, skip_blanks), character
// classes, and the scanning of symbol names with case folding and the label-length rule.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "assembler_run.h"

namespace kestrel {

struct symbol_record;

// The character operations are inline: they run for every character of every line.

// A-Z a-z _
constexpr bool is_symbol_start(uint16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// symbol start, 0-9, $
constexpr bool is_symbol_char(uint16_t c) {
    return is_symbol_start(c) || (c >= '0' && c <= '9') || c == '$';
}

// Moves one character on; at the end of the line stays on the NUL with run.line.ch == 0.
inline void next_char(assembler_run& run) {
    line_state& line = run.line;
    if (line.pos < 0 || line.text[line.pos] != '\0') ++line.pos;
    line.ch = static_cast<unsigned char>(line.text[line.pos]);
}

// The last blank of the run of blanks at text[at] (a blank), eight characters per step while
// they fit the line buffer. The line ends with a NUL, which ends the run.
inline int last_blank(const char* text, int at) {
    constexpr uint64_t blanks = 0x2020202020202020;
    int next = at + 1;
    for (; next + 8 <= clean_line_size; next += 8) {
        uint64_t x;
        std::memcpy(&x, text + next, 8);
        const uint64_t other = x ^ blanks;  // zero bytes are blanks
        if (other == 0) continue;
        if constexpr (std::endian::native == std::endian::little)
            return next + std::countr_zero(other) / 8 - 1;
        break;
    }
    while (text[next] == ' ') ++next;
    return next - 1;
}

// While the character after the current one is a blank, next_char; in one pass over the
// blanks.
inline void skip_blanks(assembler_run& run) {
    line_state& line = run.line;
    if (line.pos >= 0 && line.text[line.pos] == '\0') return;
    int next = line.pos + 1;
    if (line.text[next] != ' ') return;
    next = last_blank(line.text, next);
    line.pos = next;
    line.ch = ' ';
}

// Character after the current one (0 at the end of the line).
inline uint16_t peek_char(const assembler_run& run) {
    const line_state& line = run.line;
    if (line.pos >= 0 && line.text[line.pos] == '\0') return 0;
    return static_cast<unsigned char>(line.text[line.pos + 1]);
}

// Puts the scan position at the start of the line, before its first character: the first
// next_char makes the first character current.
inline void rewind_line(assembler_run& run) {
    run.line.pos = -1;
    run.line.ch = 0;
}

// Scans a name starting at the current character and finds or enters it in the symbol table.
// On a bad or too long name sets flag L and returns nullptr; the scan stays where it stopped.
symbol_record* scan_symbol(assembler_run& run);

}  // namespace kestrel
