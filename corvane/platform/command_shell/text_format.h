// Small text formatting helpers for the interpreter's listings: digit grouping, padded
// fields and two-digit numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// 1234567 -> "1,234,567".
std::string with_commas(std::int64_t value);

// `text` padded with blanks on the left (right-aligned) or right to `width` characters
// (UTF-8 aware); longer texts are returned whole.
std::string pad_left(std::string_view text, int width);
std::string pad_right(std::string_view text, int width);

// 7 -> "07".
std::string two_digits(int value);

// `text` with control characters (a line end in a file name, say) shown as '?'.
std::string printable(std::string_view text);

// Number of characters (UTF-8 code points) in `text`.
int display_width(std::string_view text);

}  // namespace corvane
