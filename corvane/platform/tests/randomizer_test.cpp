/*
 * Pins down the exact sequence of Randomizer, whose 24-bit state gives a draw as state over 2^24.
 * Reseed replaces only the upper 16 bits of that state. What follows a reseed therefore also
 * depends on the draws made before it.
 */
#include "corvane/platform/randomizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::platform {
namespace {

std::vector<float> Draws(Randomizer& r, int n) {
    std::vector<float> values;
    for (int i = 0; i < n; ++i) values.push_back(r.Draw());
    return values;
}

TEST(RandomizerTest, FirstDrawsFromTheStartState) {
    Randomizer r;
    EXPECT_EQ(r.State(), 327680u);
    // States 11837123, 8949370, 9722709 over 2^24.
    EXPECT_FLOAT_EQ(r.Draw(), 11837123.0f / 16777216.0f);
    EXPECT_FLOAT_EQ(r.Draw(), 8949370.0f / 16777216.0f);
    EXPECT_FLOAT_EQ(r.Draw(), 9722709.0f / 16777216.0f);
}

TEST(RandomizerTest, HundredDrawsAreTheSameInEveryRunAndStayBelowOne) {
    Randomizer a;
    Randomizer b;
    std::vector<float> first = Draws(a, 100);
    EXPECT_EQ(first, Draws(b, 100));
    for (float v : first) {
        EXPECT_GE(v, 0.0f);
        // The largest state, 16777215, over 2^24 is exact in a float and does not round up to 1.
        EXPECT_LT(v, 1.0f);
    }
    EXPECT_EQ(a.State(), 6548004u);  // the 100th state
}

TEST(RandomizerTest, ReseedReplacesTheMiddleBitsAndKeepsTheLowByte) {
    Randomizer r;
    r.Draw();       // state 11837123 = 0xB49EC3
    r.Reseed(1.0);  // 0x3FF0000000000000: words 0x3FF0 and 0x0000
    EXPECT_EQ(r.State(), (0x3FF0u << 8) | 0xC3u);
    r.Reseed(-2.5);  // 0xC004000000000000: 0xC004 ^ 0x0000
    EXPECT_EQ(r.State(), (0xC004u << 8) | 0xC3u);
    // The low half of the double, 0x9999999A, plays no part.
    r.Reseed(1.1);  // 0x3FF199999999999A: 0x3FF1 ^ 0x9999 = 0xA668
    EXPECT_EQ(r.State(), (0xA668u << 8) | 0xC3u);
}

TEST(RandomizerTest, ReseedingTwiceWithTheSameNumberDoesNotRestartTheSequence) {
    Randomizer r;
    r.Reseed(42.0);
    std::vector<float> first = Draws(r, 5);
    r.Reseed(42.0);
    // Five draws have changed the low byte that Reseed keeps, so the same number leads to another
    // state.
    EXPECT_NE(first, Draws(r, 5));
}

}  // namespace
}  // namespace corvane::platform
