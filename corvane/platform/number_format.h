// How numbers are written on the screen (PRINT of a single-precision value) and the
// two-character right-aligned whole number (PRINT USING "##").
#pragma once

#include <string>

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

}  // namespace corvane::platform
