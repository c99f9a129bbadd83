// Tests of eight bytes of text at a time: the source reader, the operation field and the symbol
// scanner read a line word by word as one 64-bit integer and mark bytes by their high bit.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "assembler_run.h"

namespace kestrel {

inline constexpr uint64_t byte_ones = 0x0101010101010101;
inline constexpr uint64_t byte_high_bits = byte_ones * 0x80;

// The eight bytes of the cleaned line at text[pos] as one word, the first byte lowest; false on
// a big-endian machine (the callers then read byte by byte) or when the word would run past the
// line buffer.
inline bool load_line_word(const char* text, int pos, uint64_t& word) {
    if constexpr (std::endian::native != std::endian::little) return false;
    if (pos + 8 > clean_line_size) return false;
    std::memcpy(&word, text + pos, 8);
    return true;
}

// A high bit for every byte of v (each below 0x80) from lo to hi.
constexpr uint64_t bytes_between(uint64_t v, unsigned lo, unsigned hi) {
    return (v + byte_ones * (0x80 - lo)) & ~(v + byte_ones * (0x7F - hi)) & byte_high_bits;
}

// A high bit for every byte of v (each below 0x80) that is c.
constexpr uint64_t bytes_equal(uint64_t v, unsigned c) {
    return ~((v ^ byte_ones * c) + byte_ones * 0x7F) & byte_high_bits;
}

// The bytes 0x60-0x7F of v lose their case bit: a-z become A-Z, and the few other characters
// there become characters that are no letters either.
constexpr uint64_t fold_case_bytes(uint64_t v) {
    return v & ~((v & byte_ones * 0x40) >> 1);
}

// All ones in the bytes before the lowest marked byte of marks (not 0), zero from it on.
constexpr uint64_t bytes_before_first_mark(uint64_t marks) {
    return ((marks & (0 - marks)) >> 7) - 1;
}

// The index of the lowest marked byte of marks (not 0).
inline int first_marked_byte(uint64_t marks) {
    return std::countr_zero(marks) / 8;
}

}  // namespace kestrel
