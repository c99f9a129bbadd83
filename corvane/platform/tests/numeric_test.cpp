/*
 * Checks the rounding, modulo and clamping helpers at halves, negatives and values beyond the int
 * range.
 */
#include "corvane/platform/numeric.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

TEST(NumericTest, RoundHalfEvenTakesTheEvenNeighbourOfHalves) {
    struct Case {
        float value;
        int expected;
    };
    // 1e12 stops at 2147483520, which is 2^31 - 128, the largest float that still fits an int.
    const Case cases[] = {{2.5f, 2},    {3.5f, 4}, {-2.5f, -2},         {-3.5f, -4},
                          {0.5f, 0},    {1.5f, 2}, {0.49f, 0},          {2.51f, 3},
                          {-0.51f, -1}, {7.0f, 7}, {1e12f, 2147483520}, {-1e12f, -2147483520}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

TEST(NumericTest, FloorIntIsTheLargestIntegerNotAbove) {
    // A plain cast would cut -0.5 to 0.
    EXPECT_EQ(FloorInt(-0.5f), -1);
    EXPECT_EQ(FloorInt(2.99f), 2);
    EXPECT_EQ(FloorInt(-3.0f), -3);
}

TEST(NumericTest, PositiveModuloAndClamps) {
    // The % operator would give -1 here.
    EXPECT_EQ(PositiveModulo(-1, 16), 15);
    EXPECT_EQ(PositiveModulo(300, 256), 44);
    EXPECT_EQ(ClampInt(90, 1, 80), 80);
    EXPECT_EQ(ClampInt(-4, 1, 80), 1);
    EXPECT_FLOAT_EQ(ClampFloat(0.25f, 0.0f, 1.0f), 0.25f);
}

}  // namespace
}  // namespace corvane::platform
