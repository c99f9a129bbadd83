// How numbers are written on the screen (PRINT of a single-precision value, the
// two-character right-aligned whole number of PRINT USING "##") and how a decimal number is
// read from typed or stored text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::platform {

// A sign place (blank or "-"), the shortest decimal form with up to 7 significant digits
// (".5" without a leading zero, whole numbers without a point, "1.234568E+08" when the plain
// form would need more than 7 digits), and one trailing blank: 5 -> " 5 ", -0.5 -> "-.5 ".
std::string FormatNumber(float value);

// The shortest form alone, without sign place and trailing blank: -0.5 -> "-.5".
std::string FormatNumberBare(float value);

// The value rounded half-even, right-aligned in two characters; a value that does not fit
// gets a leading "%" as PRINT USING shows it: 5 -> " 5", 123 -> "%123".
std::string FormatTwoDigit(float value);

struct ScannedNumber {
    double value;
    std::size_t length;  // characters of `text` the number takes
};

// The decimal number `text` starts with: an optional sign, digits with at most one point (at
// least one digit), and an optional exponent (E, e, D or d, an optional sign, at least one
// digit; without digits the number ends before the letter). Nothing when `text` does not
// start with one (no blanks are skipped). A magnitude beyond the double range reads as an
// infinity and one too small for it as 0, both with the number's sign.
std::optional<ScannedNumber> ScanNumber(std::string_view text);

}  // namespace corvane::platform
