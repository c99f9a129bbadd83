#include "corvane/platform/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    return -d.exponent - 1 + count <= SignificantDigits;
}

std::string Plain(const Decimal& d) {
    int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "." + std::string(-d.exponent - 1, '0') + d.digits;
    int whole = d.exponent + 1;
    if (count <= whole) return d.digits + std::string(whole - count, '0');
    return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

std::string Scientific(const Decimal& d) {
    std::string out = d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return out + exponent;
}

}  // namespace

std::string FormatNumberBare(float value) {
    if (value == 0.0f || std::isnan(value)) return "0";
    if (std::isinf(value)) return value < 0 ? "-1.701412E+38" : "1.701412E+38";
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
    if (digits.size() > 2) return "%" + digits;
    return std::string(2 - digits.size(), ' ') + digits;
}

}  // namespace corvane::platform
