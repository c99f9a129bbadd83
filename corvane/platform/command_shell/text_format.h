// Small text formatting helpers for the interpreter's listings: digit grouping, padded
// fields and two-digit numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::command_shell {

// 1234567 -> "1,234,567".
std::string WithCommas(std::int64_t value);

// `text` padded with blanks on the left (right-aligned) or right to `width` characters
// (UTF-8 aware); longer texts are returned whole.
std::string PadLeft(std::string_view text, int width);
std::string PadRight(std::string_view text, int width);

// 7 -> "07".
std::string TwoDigits(int value);

// `text` with control characters (a line end in a file name, say) shown as '?'.
std::string Printable(std::string_view text);

// Number of characters (UTF-8 code points) in `text`.
int DisplayWidth(std::string_view text);

}  // namespace corvane::command_shell
