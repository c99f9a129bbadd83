// Character-level scanning of the current source line (next_char, skip_blanks), character
// classes, and the scanning of symbol names with case folding and the label-length rule.
#pragma once

#include <cstdint>

#include "kestrel/core/assembler_run.h"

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

// For every byte: the symbol character it stands for in a name (folded to upper case in the
// first table, as it is in the second), or 0 if it is not one.
struct symbol_char_tables {
    unsigned char folded[256];
    unsigned char as_is[256];
    constexpr symbol_char_tables() : folded{}, as_is{} {
        for (int c = 0; c < 256; ++c) {
            if (!is_symbol_char(static_cast<uint16_t>(c))) continue;
            as_is[c] = static_cast<unsigned char>(c);
            folded[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
    }
};
inline constexpr symbol_char_tables symbol_chars;

// A character of a name as the symbol table keeps it: a-z folded to upper case unless C is on.
inline char name_char(const assembler_run& run, char c) {
    return !run.opts.case_sensitive && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Moves one character on; at the end of the line stays on the NUL with run.line.ch == 0.
inline void next_char(assembler_run& run) {
    line_state& line = run.line;
    if (line.pos < 0 || line.text[line.pos] != '\0') ++line.pos;
    line.ch = static_cast<unsigned char>(line.text[line.pos]);
}

// Makes text[pos] the current character.
inline void move_to(line_state& line, int pos) {
    line.pos = pos;
    line.ch = static_cast<unsigned char>(line.text[pos]);
}

// While the character after the current one is a blank, next_char.
inline void skip_blanks(assembler_run& run) {
    line_state& line = run.line;
    if (line.pos >= 0 && line.text[line.pos] == '\0') return;
    int pos = line.pos;
    while (line.text[pos + 1] == ' ') ++pos;
    if (pos != line.pos) move_to(line, pos);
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

// The number of symbol characters from text[pos] on.
inline int symbol_run_length(const char* text, int pos) {
    int length = 0;
    while (symbol_chars.as_is[static_cast<unsigned char>(text[pos + length])] != 0) ++length;
    return length;
}

// Scans a name starting at the current character and finds or enters it in the symbol table.
// On a bad or too long name sets flag L and returns nullptr; the scan stays where it stopped.
symbol_record* scan_symbol(assembler_run& run);

}  // namespace kestrel
