/*
 * Turns numbers and names into fixed-width text without a terminator; the put functions format
 * into a small local buffer and write exactly the returned length to the stream.
 */
#include "kestrel/output/text_format.h"

#include <cstring>

namespace kestrel {

// The copy stops at the NUL or at the width, so text needs no terminator within the first width
// characters.
int format_padded(const char* text, int width, char* out) {
    int i = 0;
    for (; i < width && text[i] != '\0'; ++i) out[i] = text[i];
    for (; i < width; ++i) out[i] = ' ';
    return width;
}

int format_decimal(long value, int width, char* out) {
    // Twenty characters hold the longest 64-bit value, a sign with 19 digits. Digits are collected
    // last first and copied out in reverse.
    char digits[20];
    int count = 0;
    // Work on the magnitude as unsigned so that the most negative value is safe.
    unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // Runs at least once, so zero gives one digit.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[count++] = '-';
    int length = 0;
    // Padding stops at 20 characters in total: 12 in width 30 gets 18 blanks, which keeps the
    // result within the callers' buffers.
    for (int pad = width - count; pad > 0 && length < 20 - count; --pad) out[length++] = ' ';
    while (count > 0) out[length++] = digits[--count];
    return length;
}

int format_zero_padded(unsigned long value, int width, char* out) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    int length = 0;
    for (int pad = width - count; pad > 0 && length < 20 - count; --pad) out[length++] = '0';
    while (count > 0) out[length++] = digits[--count];
    return length;
}

void put_hex_word(FILE* file, uint16_t word) {
    char text[4];
    fwrite(text, 1, format_hex_word(word, text), file);
}

void put_decimal(FILE* file, long value, int width) {
    char text[20];
    fwrite(text, 1, format_decimal(value, width, text), file);
}

void put_zero_padded(FILE* file, unsigned long value, int width) {
    char text[20];
    fwrite(text, 1, format_zero_padded(value, width, text), file);
}

void put_text(FILE* file, const char* text) {
    fputs(text, file);
}

void put_text_cut(FILE* file, const char* text, int limit) {
    fwrite(text, 1, strnlen(text, static_cast<size_t>(limit)), file);
}

}  // namespace kestrel
