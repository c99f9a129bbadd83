#include "corvane/platform/number_format.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "corvane/platform/numeric.h"

namespace corvane::platform {

namespace {

constexpr int SignificantDigits = 7;

// The value's digits rounded to 7 significant places, trailing zeros dropped, and the
// decimal exponent of the first digit: 1234.5 -> "12345", 3.
struct Decimal {
    std::string digits;
    int exponent;
};

Decimal ToDecimal(float magnitude) {
    char buffer[32];
    // One digit before the point and six after: 1234.5 becomes "1.234500e+03". Rounding happens
    // only here, so a carry into a new digit is already in the exponent.
    std::snprintf(buffer, sizeof buffer, "%.*e", SignificantDigits - 1,
                  static_cast<double>(magnitude));
    Decimal d;
    for (const char* p = buffer; *p != 'e'; ++p) {
        if (*p != '.') d.digits += *p;
    }
    d.exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Plain notation when it needs no more than 7 digits, including zeros after the point.
bool FitsPlain(const Decimal& d) {
    int count = static_cast<int>(d.digits.size());
    if (d.exponent >= SignificantDigits) return false;
    if (d.exponent >= 0) return true;
    // Counts the zeros after the point plus the digits: .0012345 needs 2 + 5 = 7 and stays plain,
    // while .00123456 needs 8 and becomes "1.23456E-03".
    return -d.exponent - 1 + count <= SignificantDigits;
}

std::string Plain(const Decimal& d) {
    int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "." + std::string(-d.exponent - 1, '0') + d.digits;
    // The number of digits before the point: "12345" with exponent 3 has 4 and gives "1234.5",
    // while "12" with exponent 3 is filled up to "1200".
    int whole = d.exponent + 1;
    if (count <= whole) return d.digits + std::string(whole - count, '0');
    return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

std::string Scientific(const Decimal& d) {
    std::string out = d.digits.substr(0, 1);
    // A single digit gets no point: ten million is "1E+07".
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return out + exponent;
}

}  // namespace

std::string FormatNumberBare(float value) {
    // Negative zero also equals 0 and loses its sign. NaN and the infinities must be caught before
    // ToDecimal, which looks for an 'e' that their text lacks.
    if (value == 0.0f || std::isnan(value)) return "0";
    if (std::isinf(value)) return value < 0 ? "-1.701412E+38" : "1.701412E+38";
    // The sign is taken off first, since ToDecimal would keep a '-' among the digits.
    Decimal d = ToDecimal(std::fabs(value));
    std::string body = FitsPlain(d) ? Plain(d) : Scientific(d);
    return value < 0 ? "-" + body : body;
}

std::string FormatNumber(float value) {
    std::string bare = FormatNumberBare(value);
    if (bare[0] != '-') bare = " " + bare;
    return bare + " ";
}

std::string FormatTwoDigit(float value) {
    std::string digits = std::to_string(RoundHalfEven(value));
    // A minus sign takes one of the two places: -5 gives "-5", but -12 gives "%-12".
    if (digits.size() > 2) return "%" + digits;
    return std::string(2 - digits.size(), ' ') + digits;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Appends the digits of `text` from `pos` on to `out`; returns how many there were.
std::size_t TakeDigits(std::string_view text, std::size_t& pos, std::string& out) {
    std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) out += text[pos++];
    return pos - start;
}

// The exponent part at `pos` ("E+12"), written to `out` as "e+12" when it has digits.
void TakeExponent(std::string_view text, std::size_t& pos, std::string& out) {
    if (pos >= text.size()) return;
    char letter = text[pos];
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return;
    // Works on a copy of the position, so "12E+" leaves `pos` and `out` alone and reads as 12 with
    // length 2.
    std::size_t end = pos + 1;
    // A D exponent is rewritten too, as from_chars knows only 'e' and 'E'.
    std::string exponent = "e";
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) exponent += text[end++];
    if (TakeDigits(text, end, exponent) == 0) return;
    out += exponent;
    pos = end;
}

// `number` as from_chars writes it ("-12.5e-3"), out of range kept as sign and magnitude.
double ToDouble(const std::string& number) {
    double value = 0;
#if defined(__cpp_lib_to_chars)
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    bool outOfRange = result.ec == std::errc::result_out_of_range;
#else
    // The web build's C++ library has no from_chars for double; its strtod knows only the
    // "C" locale, so it reads the same text the same way.
    errno = 0;
    value = std::strtod(number.c_str(), nullptr);
    bool outOfRange = errno == ERANGE;
#endif
    if (outOfRange) {
        bool tiny = number.find("e-") != std::string::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (number[0] == '-') value = -value;
    }
    return value;
}

}  // namespace

std::optional<ScannedNumber> ScanNumber(std::string_view text) {
    std::size_t pos = 0;
    std::string number;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        // A plus is passed over but not copied, because from_chars does not accept one in front.
        if (text[pos] == '-') number += '-';
        ++pos;
    }
    std::size_t digits = TakeDigits(text, pos, number);
    if (pos < text.size() && text[pos] == '.') {
        number += text[pos++];
        digits += TakeDigits(text, pos, number);
    }
    // Digits on either side of the point will do: ".5" and "5." pass, "-" and "." do not.
    if (digits == 0) return std::nullopt;
    TakeExponent(text, pos, number);
    return ScannedNumber{ToDouble(number), pos};
}

}  // namespace corvane::platform
