/*
 * Checks the colour tables and conversions that work on 6-bit components from 0 to 63. Fixed
 * entries pin the text, EGA and 256-colour tables, and loops tie them together, since the first 16
 * entries of each default must match the text colours. The last two tests cover the packed palette
 * format and the widening to 8 bits.
 */
#include "corvane/platform/graphics/palettes.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

TEST(Palettes, TextColours) {
    EXPECT_EQ(TextColour(0), (PaletteColour{0, 0, 0}));
    EXPECT_EQ(TextColour(1), (PaletteColour{0, 0, 42}));
    EXPECT_EQ(TextColour(6), (PaletteColour{42, 21, 0}));
    EXPECT_EQ(TextColour(7), (PaletteColour{42, 42, 42}));
    EXPECT_EQ(TextColour(8), (PaletteColour{21, 21, 21}));
    EXPECT_EQ(TextColour(14), (PaletteColour{63, 63, 21}));
    EXPECT_EQ(TextColour(15), (PaletteColour{63, 63, 63}));
    // The index wraps at 16, so 17 reads as 1.
    EXPECT_EQ(TextColour(17), TextColour(1));
}

TEST(Palettes, EgaColoursAndDefaultAttributes) {
    EXPECT_EQ(EgaColour(0), (PaletteColour{0, 0, 0}));
    EXPECT_EQ(EgaColour(1), (PaletteColour{0, 0, 42}));
    EXPECT_EQ(EgaColour(7), (PaletteColour{42, 42, 42}));
    // The low three bits add 42 to blue, green and red, and the next three add 21 in the same
    // order. 20 is 16 + 4, which gives red 42 and green 21.
    EXPECT_EQ(EgaColour(20), (PaletteColour{42, 21, 0}));
    EXPECT_EQ(EgaColour(56), (PaletteColour{21, 21, 21}));
    EXPECT_EQ(EgaColour(63), (PaletteColour{63, 63, 63}));
    // The default attributes show the 16 text colours.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(EgaColour(DefaultEgaAttribute(i)), TextColour(i)) << i;
}

TEST(Palettes, DefaultVgaPalette) {
    const Palette256& p = DefaultVgaPalette();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], TextColour(i)) << i;
    EXPECT_EQ(p[16], (PaletteColour{0, 0, 0}));
    EXPECT_EQ(p[23], (PaletteColour{24, 24, 24}));
    EXPECT_EQ(p[31], (PaletteColour{63, 63, 63}));
    struct Case {
        int entry;
        PaletteColour colour;
    };
    const Case cases[] = {
        {32, {0, 0, 63}},    {33, {16, 0, 63}},   {36, {63, 0, 63}},   {40, {63, 0, 0}},
        {44, {63, 63, 0}},   {48, {0, 63, 0}},    {52, {0, 63, 63}},   {55, {0, 16, 63}},
        {56, {31, 31, 63}},  {57, {39, 31, 63}},  {80, {45, 45, 63}},  {81, {49, 45, 63}},
        {104, {0, 0, 28}},   {105, {7, 0, 28}},   {128, {14, 14, 28}}, {129, {17, 14, 28}},
        {152, {20, 20, 28}}, {176, {0, 0, 16}},   {200, {8, 8, 16}},   {224, {11, 11, 16}},
        {225, {12, 11, 16}}, {227, {15, 11, 16}}, {247, {11, 12, 16}},
    };
    for (const Case& c : cases) EXPECT_EQ(p[c.entry], c.colour) << "entry " << c.entry;
    for (int i = 248; i < 256; ++i) EXPECT_EQ(p[i], (PaletteColour{0, 0, 0})) << i;
    // Every wheel colour has its wheel's intensity as its strongest component.
    const int intensity[3] = {63, 28, 16};
    for (int i = 32; i < 248; ++i) {
        const PaletteColour& c = p[i];
        EXPECT_EQ(std::max({c.red, c.green, c.blue}), intensity[(i - 32) / 72]) << i;
    }
}

TEST(Palettes, PaletteValues) {
    PaletteColour c;
    ASSERT_TRUE(DecodePaletteValue(63 + 256 * 32 + 65536 * 1, c));
    EXPECT_EQ(c, (PaletteColour{63, 32, 1}));
    ASSERT_TRUE(DecodePaletteValue(0, c));
    EXPECT_EQ(c, (PaletteColour{0, 0, 0}));
    // A refused value must leave the output as it was, so it is preset to a recognisable colour.
    // The bad values are a negative, 64 in each component in turn, and one with a bit above the
    // blue byte.
    c = {1, 2, 3};
    for (long bad : {-1L, 64L, 64L * 256, 64L * 65536, 1L << 24}) {
        EXPECT_FALSE(DecodePaletteValue(bad, c)) << bad;
        EXPECT_EQ(c, (PaletteColour{1, 2, 3}));
    }
}

TEST(Palettes, ToRgb888) {
    // Widening shifts left by two and fills the low bits from the top ones: 42 becomes 168 + 2 =
    // 170, so 63 reaches the full 255.
    EXPECT_EQ(ToRgb888({63, 42, 21}), 0xFFAA55u);
    EXPECT_EQ(ToRgb888({0, 0, 0}), 0x000000u);
    EXPECT_EQ(ToRgb888({1, 32, 62}), 0x0482FBu);
}

}  // namespace
}  // namespace corvane::platform
