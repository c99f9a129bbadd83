#include "kestrel/core/line_tidy.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/scanner.h"

namespace kestrel {

namespace {

// A blank right after one of these characters belongs to the operands ("LI R0, 2", "b * r11").
bool joins_after(char c) {
    return std::strchr(",+-*/&|^~<>%@(", c) != nullptr && c != '\0';
}

// A blank right before one of these characters belongs to the operands ("DATA A + 1").
bool joins_before(char c) {
    return std::strchr(",+-*/&|^<>%)", c) != nullptr && c != '\0';
}

// Whether the blank at text[at], inside the operand field and after its first character,
// belongs to the operands: a single blank after a joining character or before one. A "+"
// directly after a term is an autoincrement ("*R9+ next" ends the operands), one after a blank
// an operator.
bool blank_joins(const char* text, int at) {
    const char next = text[at + 1];
    if (next == ' ' || next == '\0' || next == ';') return false;
    const char before = text[at - 1];
    const bool after = before == '+' ? at >= 2 && text[at - 2] == ' ' : joins_after(before);
    return after || joins_before(next);
}

// Text being rewritten: `out` receives the characters kept.
struct rewrite {
    rewrite(const char* text, int text_length) : in(text), length(text_length) {}
    const char* in;
    int length;
    int r = 0;                  // next character of `in`
    char out[clean_line_size];  // filled as far as w
    int w = 0;
    bool changed = false;
    bool cut = false;  // a ";" ended the line

    // Copies a field up to a blank; false when a ";" cut the line in it.
    bool field() {
        for (; r < length && in[r] != ' '; ++r) {
            if (in[r] == ';') return cut_line();
            out[w++] = in[r];
        }
        return true;
    }
    void blanks() {
        for (; r < length && in[r] == ' '; ++r) out[w++] = ' ';
    }
    bool cut_line() {
        changed = cut = true;
        return false;
    }
    // The operand field: quoted texts kept as they are, joining blanks dropped. Ends at the blank
    // that ends the operands (the rest, the comment, stays) or at a ";".
    void operands() {
        char quote = 0;
        for (; r < length; ++r) {
            const char c = in[r];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == ';') {
                cut_line();
                return;
            } else if (c == ' ') {
                // The character before the blank is kept: a blank that is dropped is single.
                if (!blank_joins(in, r)) return;
                changed = true;
                continue;
            }
            out[w++] = c;
        }
    }
};

bool only_blanks(const char* text, int length) {
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ') return false;
    return true;
}

constexpr uint64_t byte_ones = 0x0101010101010101;
constexpr uint64_t byte_high_bits = byte_ones * 0x80;

// The eight bytes of the line at text[pos], the first lowest; false on a big-endian machine (the
// caller then reads byte by byte) or when they would run past the line buffer.
bool load_word(const char* text, int pos, uint64_t& word) {
    if constexpr (std::endian::native != std::endian::little) return false;
    if (pos + 8 > clean_line_size) return false;
    std::memcpy(&word, text + pos, 8);
    return true;
}

// A high bit for every byte of v (each below 0x80) that is c.
constexpr uint64_t bytes_equal(uint64_t v, unsigned c) {
    return ~((v ^ byte_ones * c) + byte_ones * 0x7F) & byte_high_bits;
}

// The end of the field at text[pos]: its first blank or NUL; -1 when a ";" or a quote stands in
// the field (a quoted text may hold blanks, which quoted_field_end reads apart), and also for a
// "#" or "&", which the quotes' test takes with them (0x22, 0x23, 0x26 and 0x27 are alike but
// for the bits 0x05) and quoted_field_end passes.
// Eight bytes at a time while they fit the line buffer: the cleaned line holds only bytes
// 0x20-0x7E before its NUL, so the mark of the lowest byte below 0x21 is exact.
int field_end(const char* text, int pos) {
    uint64_t x;
    while (load_word(text, pos, x)) {
        const uint64_t ends = (x - byte_ones * 0x21) & ~x & byte_high_bits;
        const uint64_t semicolons = bytes_equal(x, ';') | bytes_equal(x | byte_ones * 0x05, 0x27);
        if (ends == 0) {
            if (semicolons != 0) return -1;
            pos += 8;
            continue;
        }
        const uint64_t lowest = ends & (0 - ends);
        if ((semicolons & (lowest - 1)) != 0) return -1;
        return pos + std::countr_zero(ends) / 8;
    }
    for (; text[pos] != ' ' && text[pos] != '\0'; ++pos)
        if (text[pos] == ';' || text[pos] == '\'' || text[pos] == '"') return -1;
    return pos;
}

// field_end for a field with a ";" or a quote: the first blank or NUL outside quoted texts (an
// unclosed quote runs to the line's end); -1 when a ";" outside them starts a comment.
int quoted_field_end(const char* text, int pos) {
    char quote = 0;
    for (;; ++pos) {
        const char c = text[pos];
        if (c == '\0') return pos;
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            return -1;
        } else if (c == ' ') {
            return pos;
        }
    }
}

// The first character after the blanks at text[pos].
int after_blanks(const char* text, int pos) {
    while (text[pos] == ' ') ++pos;
    return pos;
}

// The text as read goes to line.listed for the listing, once.
void keep_as_read(line_state& line) {
    if (line.listed_apart) return;
    std::memcpy(line.listed, line.text, static_cast<std::size_t>(line.text_length) + 1);
    line.listed_apart = true;
}

}  // namespace

bool plain_operands(const char* text, int start) {
    const int operands = after_blanks(text, start);
    if (text[operands] == '\0') return true;
    if (text[operands] == ';') return false;
    int end = field_end(text, operands);
    if (end < 0) end = quoted_field_end(text, operands);
    if (end < 0) return false;
    return text[end] != ' ' || !blank_joins(text, end);
}

bool cut_operation_comment(line_state& line, int start) {
    int i = start;
    while (line.text[i] != ' ' && line.text[i] != '\0' && line.text[i] != ';') ++i;
    if (line.text[i] != ';') return false;
    keep_as_read(line);
    line.text[i] = '\0';
    line.text_length = i;
    return true;
}

void tidy_line(line_state& line) {
    const char first = line.text[0];
    if (first == '\0' || first == '*' || first == '.' || first == ';') return;
    rewrite text{line.text, line.text_length};
    if (text.field()) {
        text.blanks();
        if (text.field()) {
            text.blanks();
            text.operands();
        }
    }
    if (!text.changed) return;
    if (!text.cut) {  // the comment after the operands stays as it was
        std::memcpy(text.out + text.w, line.text + text.r,
                    static_cast<std::size_t>(line.text_length - text.r));
        text.w += line.text_length - text.r;
    }
    // A line that holds only a ";" comment is a comment line.
    if (text.cut && only_blanks(text.out, text.w)) {
        text.out[0] = ';';
        text.w = 1;
    }
    text.out[text.w] = '\0';
    keep_as_read(line);
    std::memcpy(line.text, text.out, static_cast<std::size_t>(text.w) + 1);
    line.text_length = text.w;
}

}  // namespace kestrel
