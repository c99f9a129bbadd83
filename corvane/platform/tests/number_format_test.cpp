/*
 * Checks number output and input: FormatNumber and FormatTwoDigit turn floats into text, and
 * ScanNumber reads a number from the start of a text, returning its value and the count of
 * characters used, or nothing.
 */
#include "corvane/platform/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane::platform {
namespace {

TEST(NumberFormatTest, SignPlaceShortestFormAndTrailingBlank) {
    struct Case {
        float value;
        const char* expected;
    };
    // At most seven significant digits are kept, and the zero before the point is dropped. Whole
    // numbers of up to seven digits print in full, so 9999999 stays while 10000000 becomes 1E+07.
    // Small values stay plain while seven decimals hold them: .0000001 fits, but .00000015 needs
    // eight and becomes 1.5E-07.
    const Case cases[] = {
        {5.0f, " 5 "},
        {-0.5f, "-.5 "},
        {0.5f, " .5 "},
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {100.0f, " 100 "},
        {-2.75f, "-2.75 "},
        {1.0f / 3.0f, " .3333333 "},
        {3.14159265f, " 3.141593 "},
        {1234567.0f, " 1234567 "},
        {9999999.0f, " 9999999 "},
        {123456789.0f, " 1.234568E+08 "},
        {10000000.0f, " 1E+07 "},
        {0.001f, " .001 "},
        {0.0000001f, " .0000001 "},
        {0.00000015f, " 1.5E-07 "},
        {-1e-8f, "-1E-08 "},
        {65535.0f, " 65535 "},
        {0.1f, " .1 "},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value), c.expected) << c.value;
}

TEST(NumberFormatTest, TwoDigitFieldIsRightAlignedAndMarksOverflow) {
    EXPECT_EQ(FormatTwoDigit(5.0f), " 5");
    EXPECT_EQ(FormatTwoDigit(12.0f), "12");
    EXPECT_EQ(FormatTwoDigit(2.5f), " 2");
    EXPECT_EQ(FormatTwoDigit(0.0f), " 0");
    EXPECT_EQ(FormatTwoDigit(-5.0f), "-5");
    // A number too wide for the field is printed whole behind a % rather than cut.
    EXPECT_EQ(FormatTwoDigit(123.0f), "%123");
}

TEST(ScanNumberTest, ReadsTheLongestDecimalNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
        std::size_t length;
    };
    // D marks an exponent just as E does. An exponent without digits is not consumed: "1e+" gives
    // 1 with length 1, leaving "e+" unread.
    const Case cases[] = {
        {"12", 12, 2},    {"12abc", 12, 2},  {"-2.5", -2.5, 4},      {"+7", 7, 2},
        {".25", 0.25, 3}, {"5.", 5, 2},      {"007", 7, 3},          {"4.5.6", 4.5, 3},
        {"1e2", 100, 3},  {"1E+2x", 100, 4}, {"-12.5e-1", -1.25, 8}, {"3d1", 30, 3},
        {"2D-1", 0.2, 4}, {"1e", 1, 1},      {"1e+", 1, 1},          {"1e-x", 1, 1},
        {"6,7", 6, 1},    {"8 9", 8, 1},     {"0.1", 0.1, 3},        {"1e0005", 1e5, 6},
    };
    for (const Case& c : cases) {
        std::optional<ScannedNumber> number = ScanNumber(c.text);
        ASSERT_TRUE(number.has_value()) << c.text;
        EXPECT_EQ(number->value, c.value) << c.text;
        EXPECT_EQ(number->length, c.length) << c.text;
    }
}

TEST(ScanNumberTest, NothingWithoutADigitBeforeTheExponent) {
    // A leading blank is refused too, so a caller has to skip blanks first.
    for (const char* text : {"", "-", "+", ".", "-.", "e5", "abc", " 1", "nan", "inf", ".e1"})
        EXPECT_FALSE(ScanNumber(text).has_value()) << text;
}

TEST(ScanNumberTest, BeyondTheDoubleRangeKeepsTheSign) {
    struct Case {
        const char* text;
        bool infinite;
        bool negative;
    };
    const Case cases[] = {
        {"9e99999", true, false},
        {"-9e99999", true, true},
        {"9e-99999", false, false},
        {"-9e-99999", false, true},
        {"1"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000",
         true, false},
    };
    for (const Case& c : cases) {
        std::optional<ScannedNumber> number = ScanNumber(c.text);
        ASSERT_TRUE(number.has_value()) << c.text;
        // The whole text counts as read even when its value overflows to infinity or shrinks to
        // zero.
        EXPECT_EQ(number->length, std::string_view(c.text).size()) << c.text;
        if (c.infinite)
            EXPECT_TRUE(std::isinf(number->value)) << c.text;
        else
            EXPECT_EQ(number->value, 0.0) << c.text;
        // -0.0 compares equal to 0.0, so only the sign bit can show that the minus was kept.
        EXPECT_EQ(std::signbit(number->value), c.negative) << c.text;
    }
}

}  // namespace
}  // namespace corvane::platform
