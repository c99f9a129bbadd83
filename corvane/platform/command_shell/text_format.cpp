/*
 * Builds the strings for listings without any shared state. Both padding functions measure through
 * DisplayWidth, so accented names and tree lines align by characters, not bytes.
 */
#include "corvane/platform/command_shell/text_format.h"

namespace corvane::command_shell {

std::string WithCommas(std::int64_t value) {
    bool negative = value < 0;
    // Cutting the sign from the text avoids negating the value, which would overflow for the
    // smallest 64-bit number.
    std::string digits = std::to_string(value).substr(negative ? 1 : 0);
    std::string result;
    int count = 0;
    for (size_t i = digits.size(); i-- > 0;) {
        if (count > 0 && count % 3 == 0) result.insert(result.begin(), ',');
        result.insert(result.begin(), digits[i]);
        ++count;
    }
    return negative ? "-" + result : result;
}

int DisplayWidth(std::string_view text) {
    int width = 0;
    for (char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é"
        // counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    }
    return width;
}

std::string PadLeft(std::string_view text, int width) {
    int gap = width - DisplayWidth(text);
    return std::string(gap > 0 ? gap : 0, ' ') + std::string(text);
}

std::string PadRight(std::string_view text, int width) {
    int gap = width - DisplayWidth(text);
    return std::string(text) + std::string(gap > 0 ? gap : 0, ' ');
}

std::string Printable(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        // Bytes from 0x80 up stay, which keeps UTF-8 names whole.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return result;
}

std::string TwoDigits(int value) {
    return value < 10 && value >= 0 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace corvane::command_shell
