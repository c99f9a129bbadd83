#include "corvane/platform/number_format.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

TEST(NumberFormatTest, SignPlaceShortestFormAndTrailingBlank) {
    struct Case {
        float value;
        const char* expected;
    };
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
    EXPECT_EQ(FormatTwoDigit(123.0f), "%123");
}

}  // namespace
}  // namespace corvane::platform
