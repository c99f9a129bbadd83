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

// The scan position of run.line held in a local by a scanning loop (the expression evaluator,
// the operand parser): next() and peek() take the same steps as next_char and peek_char, and
// store() leaves run.line as those would have. A line costs one store at the end of its scan
// instead of one per character. The position is never the one before the first character.
struct line_cursor {
    const char* text;
    int pos;  // text[pos] is the current character

    // The position next_char would move run.line to.
    static line_cursor after_next(const assembler_run& run) {
        const line_state& line = run.line;
        if (line.pos < 0) return line_cursor{line.text, 0};
        return line_cursor{line.text, line.text[line.pos] != '\0' ? line.pos + 1 : line.pos};
    }

    uint16_t ch() const { return static_cast<unsigned char>(text[pos]); }
    void next() {
        if (text[pos] != '\0') ++pos;
    }
    uint16_t peek() const {
        return text[pos] == '\0' ? 0 : static_cast<unsigned char>(text[pos + 1]);
    }
    void store(assembler_run& run) const {
        run.line.pos = pos;
        run.line.ch = ch();
    }
};

// Scans a name starting at the current character and finds or enters it in the symbol table.
// On a bad or too long name sets flag L and returns nullptr; the scan stays where it stopped.
symbol_record* scan_symbol(assembler_run& run);

// scan_symbol from text[pos] (the current character) without run.line's position: the record
// (nullptr on a bad or too long name, flag L set) and the position where the scan stopped.
struct scanned_symbol {
    symbol_record* record;
    int pos;
};
scanned_symbol scan_symbol_from(assembler_run& run, const char* text, int pos);

// A register name R0-R15 (r0-r15) at text[pos] and its length, with the record that
// predefine_registers made for it; nullptr for any other name or when there is no such record.
// Register names are most of the names in code: they are known without a symbol lookup.
struct register_name {
    symbol_record* record;
    int length;
};

inline register_name predefined_register_at(assembler_run& run, const char* text, int pos) {
    const auto* p = reinterpret_cast<const unsigned char*>(text + pos);
    // 'R' and 'r' are the only bytes that give 'r' with the case bit set; that bit then picks the
    // record list (predefine_registers made both lists the same when case does not matter).
    if ((p[0] | 0x20) != 'r' || run.opts.label_length < 3) return {nullptr, 0};
    unsigned number = p[1] - unsigned{'0'};
    if (number > 9) return {nullptr, 0};
    int length = 2;
    // p[1] is a digit, so p[2] is within the line (at most its NUL).
    if (symbol_chars.as_is[p[2]] != 0) {
        const unsigned second = p[2] - unsigned{'0'};
        if (number != 1 || second > 5 || symbol_chars.as_is[p[3]] != 0) return {nullptr, 0};
        number = 10 + second;
        length = 3;
    }
    return {run.symbols.predefined_register((p[0] >> 5) & 1, static_cast<int>(number)), length};
}

// scan_symbol at a cursor's position: the same name, record and flag, with the cursor moved
// where scan_symbol would move run.line. run.line's position is not touched.
inline symbol_record* scan_symbol_at(assembler_run& run, line_cursor& at) {
    const register_name reg = predefined_register_at(run, at.text, at.pos);
    if (reg.record) {
        at.pos += reg.length;
        return reg.record;
    }
    const scanned_symbol scanned = scan_symbol_from(run, at.text, at.pos);
    at.pos = scanned.pos;
    return scanned.record;
}

}  // namespace kestrel
