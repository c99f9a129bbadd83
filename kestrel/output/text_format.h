// Small formatting helpers for listing and object text: hexadecimal words and
// bytes, names cut or padded to a width, right-aligned decimal fields. Each
// writes into a caller's buffer (no NUL) and returns the number of characters.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kestrel {

// The two upper-case hexadecimal digits of every byte value, and the sum of their character
// codes (for the checksum of object records). Inline, with the formatters below: hexadecimal
// words are written for every code word of the listing and the object file.
struct hex_pairs {
    char digits[256][2];
    uint16_t sums[256];
    constexpr hex_pairs() : digits{}, sums{} {
        constexpr char hex_digits[] = "0123456789ABCDEF";
        for (int i = 0; i < 256; ++i) {
            digits[i][0] = hex_digits[i >> 4];
            digits[i][1] = hex_digits[i & 0xF];
            sums[i] = static_cast<uint16_t>(digits[i][0] + digits[i][1]);
        }
    }
};
inline constexpr hex_pairs hex_digit_pairs;

// "00" to "99", for decimal fields two digits at a time; right_aligned has a blank for the
// leading zero (" 0" to "99").
struct decimal_pairs {
    char digits[100][2];
    char right_aligned[100][2];
    constexpr decimal_pairs() : digits{}, right_aligned{} {
        for (int i = 0; i < 100; ++i) {
            digits[i][0] = static_cast<char>('0' + i / 10);
            digits[i][1] = static_cast<char>('0' + i % 10);
            right_aligned[i][0] = i < 10 ? ' ' : digits[i][0];
            right_aligned[i][1] = digits[i][1];
        }
    }
};
inline constexpr decimal_pairs decimal_digit_pairs;

// Four upper-case hexadecimal digits of a 16-bit word.
inline int format_hex_word(uint16_t word, char* out) {
    std::memcpy(out, hex_digit_pairs.digits[word >> 8], 2);
    std::memcpy(out + 2, hex_digit_pairs.digits[word & 0xFF], 2);
    return 4;
}

// Two upper-case hexadecimal digits of a byte.
inline int format_hex_byte(uint8_t byte, char* out) {
    std::memcpy(out, hex_digit_pairs.digits[byte], 2);
    return 2;
}

// A line number up to 99999: right-aligned in four columns, five from 10000 on. Every listed
// line and every cross-reference shows one.
inline int format_line_number(unsigned number, char* out) {
    const decimal_pairs& decimal = decimal_digit_pairs;
    if (number >= 10000) {
        out[0] = static_cast<char>('0' + number / 10000);
        std::memcpy(out + 1, decimal.digits[number / 100 % 100], 2);
        std::memcpy(out + 3, decimal.digits[number % 100], 2);
        return 5;
    }
    const unsigned high = number / 100;
    const unsigned low = number % 100;
    if (high == 0) {
        std::memcpy(out, "  ", 2);
        std::memcpy(out + 2, decimal.right_aligned[low], 2);
    } else {
        std::memcpy(out, decimal.right_aligned[high], 2);
        std::memcpy(out + 2, decimal.digits[low], 2);
    }
    return 4;
}

// The first `width` characters of `text`, padded with blanks to `width`.
int format_padded(const char* text, int width, char* out);

// A decimal number right-aligned in `width` columns (wider if it needs more).
// `out` must hold at least 20 characters.
int format_decimal(long value, int width, char* out);

// A non-negative number with leading zeros to `width` digits ("%04d").
int format_zero_padded(unsigned long value, int width, char* out);

// Writers to a stream, built on the formatters above.
void put_hex_word(FILE* file, uint16_t word);
void put_decimal(FILE* file, long value, int width);
void put_zero_padded(FILE* file, unsigned long value, int width);
void put_text(FILE* file, const char* text);
// At most `limit` characters of `text`.
void put_text_cut(FILE* file, const char* text, int limit);

}  // namespace kestrel
