#include "scanner.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "assembler_run.h"
#include "error_flags.h"
#include "word_bytes.h"

namespace kestrel {

symbol_record* scan_symbol(assembler_run& run) {
    if (run.line.pos < 0) {  // before the first character no name starts
        run.line.error_flags |= flag_label;
        return nullptr;
    }
    line_cursor at{run.line.text, run.line.pos};
    symbol_record* sym = scan_symbol_at(run, at);
    at.store(run);
    return sym;
}

namespace {

// A name of one to seven characters, within the length limit, read as one eight-byte word: its
// length, with the name (folded when case does not matter) and zero bytes after it in `word`;
// 0 for any other name, which the byte loop reads. The cleaned line holds only bytes 0x20-0x7E
// up to its NUL, so every byte before the first one that is no symbol character is below 0x80,
// and the tests of the bytes are exact up to that one.
int short_name(const char* text, int pos, bool case_sensitive, int limit, uint64_t& word) {
    uint64_t x;
    if (!load_line_word(text, pos, x)) return 0;
    // '_' keeps its case bit; the other bytes that fold are no symbol characters either way.
    const uint64_t folded = fold_case_bytes(x & byte_ones * 0x7F);
    const uint64_t symbol = bytes_between(folded, '0', '9') | bytes_between(folded, 'A', 'Z') |
                            bytes_equal(folded, '$') | bytes_equal(folded, '_');
    const uint64_t ends = ~symbol & byte_high_bits;
    if (ends == 0) return 0;
    const int length = first_marked_byte(ends);
    if (length == 0 || length > limit) return 0;
    word = (case_sensitive ? x : folded) & bytes_before_first_mark(ends);
    return length;
}

}  // namespace

// The name is read as one word when it is short, as nearly every name is, else with a local
// index and table lookups: this runs for every symbol of every line.
scanned_symbol scan_symbol_from(assembler_run& run, const char* text, int pos) {
    const bool case_sensitive = run.opts.case_sensitive;
    const int limit = run.opts.label_length;
    uint64_t word = 0;
    if (const int length = short_name(text, pos, case_sensitive, limit, word); length != 0) {
        char name[8];
        std::memcpy(name, &word, 8);
        return {run.symbols.find_or_enter_padded(name, length), pos + length};
    }
    const unsigned char* chars = case_sensitive ? symbol_chars.as_is : symbol_chars.folded;
    unsigned char c = chars[static_cast<unsigned char>(text[pos])];
    if (c == 0) {
        run.line.error_flags |= flag_label;
        return {nullptr, pos};
    }
    // Room for the zero bytes that the symbol table's word-wise compare reads after the name.
    char name[max_name_length + 8];
    int length = 0;
    name[length++] = static_cast<char>(c);
    for (++pos;; ++pos) {
        c = chars[static_cast<unsigned char>(text[pos])];
        if (c == 0) break;
        if (length >= limit) {
            run.line.error_flags |= flag_label;
            return {nullptr, pos};
        }
        name[length++] = static_cast<char>(c);
    }
    std::memset(name + length, 0, 8);
    return {run.symbols.find_or_enter_padded(name, length), pos};
}

}  // namespace kestrel
