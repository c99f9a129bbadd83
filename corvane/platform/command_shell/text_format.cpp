#include "corvane/platform/command_shell/text_format.h"

namespace corvane {

std::string with_commas(std::int64_t value) {
    bool negative = value < 0;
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

int display_width(std::string_view text) {
    int width = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    }
    return width;
}

std::string pad_left(std::string_view text, int width) {
    int gap = width - display_width(text);
    return std::string(gap > 0 ? gap : 0, ' ') + std::string(text);
}

std::string pad_right(std::string_view text, int width) {
    int gap = width - display_width(text);
    return std::string(text) + std::string(gap > 0 ? gap : 0, ' ');
}

std::string printable(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return result;
}

std::string two_digits(int value) {
    return value < 10 && value >= 0 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace corvane
