/*
 * Checks the formatters with tables of values and expected texts, mostly at the edges where a
 * field fills up, overflows or changes its number of digits. The formatters write no NUL, so each
 * result is turned into a string using the returned or known length.
 */
#include "kestrel/output/text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace kestrel {
namespace {

TEST(TextFormat, HexWordsAndBytesAreUpperCaseWithLeadingZeros) {
    const struct {
        uint16_t word;
        const char* text;
    } cases[] = {{0x0000, "0000"}, {0x00AB, "00AB"}, {0x1234, "1234"}, {0xFFFF, "FFFF"}};
    for (const auto& c : cases) {
        // Exactly four characters, with no room for a terminator.
        char out[4];
        ASSERT_EQ(format_hex_word(c.word, out), 4);
        EXPECT_EQ(std::string(out, 4), c.text);
    }
    char byte[2];
    format_hex_byte(0x0F, byte);
    EXPECT_EQ(std::string(byte, 2), "0F");
    format_hex_byte(0xE0, byte);
    EXPECT_EQ(std::string(byte, 2), "E0");
}

TEST(TextFormat, PaddedNamesAreCutOrFilledWithBlanks) {
    const struct {
        const char* name;
        int width;
        const char* text;
    } cases[] = {{"PROG", 8, "PROG    "},
                 {"LONGNAME1", 6, "LONGNA"},
                 {"", 3, "   "},
                 {"EXACT6", 6, "EXACT6"}};
    for (const auto& c : cases) {
        char out[16];
        ASSERT_EQ(format_padded(c.name, c.width, out), c.width);
        EXPECT_EQ(std::string(out, c.width), c.text) << c.name;
    }
}

// The width is a minimum: 12345 in four columns keeps all five digits, and the sign counts as a
// column, so -7 in three gets one blank.
TEST(TextFormat, DecimalFieldsAlignRightAndGrowWhenNeeded) {
    const struct {
        long value;
        int width;
        const char* text;
    } cases[] = {{12, 4, "  12"}, {0, 0, "0"},         {12345, 4, "12345"},
                 {-7, 3, " -7"},  {65535, 0, "65535"}, {LONG_MIN, 0, "-9223372036854775808"}};
    for (const auto& c : cases) {
        char out[24];
        int length = format_decimal(c.value, c.width, out);
        EXPECT_EQ(std::string(out, length), c.text);
    }
}

// Each branch of the digit-pair path: below 100 (leading blanks), hundreds, and the fifth
// column from 10000 on.
TEST(TextFormat, LineNumbersAlignRightInFourColumnsAndTakeAFifthFrom10000) {
    // 105 and 10203 show that a zero inside the number stays a digit; only leading zeros turn into
    // blanks.
    const struct {
        unsigned value;
        const char* text;
    } cases[] = {{0, "   0"},     {7, "   7"},      {10, "  10"},     {99, "  99"},
                 {100, " 100"},   {105, " 105"},    {999, " 999"},    {1000, "1000"},
                 {9999, "9999"},  {10000, "10000"}, {10203, "10203"}, {65535, "65535"},
                 {99999, "99999"}};
    for (const auto& c : cases) {
        char out[8];
        // The formatter runs as an argument, before the string constructor reads the buffer, so
        // the string sees the finished digits.
        EXPECT_EQ(std::string(out, format_line_number(c.value, out)), c.text) << c.value;
    }
}

// As with blanks, the width never cuts: 123 in six columns gains three zeros, while 100000 in four
// keeps its six digits.
TEST(TextFormat, ZeroPaddedNumbersFillWithZeros) {
    const struct {
        unsigned long value;
        int width;
        const char* text;
    } cases[] = {{0, 4, "0000"},        {1, 4, "0001"},      {42, 4, "0042"},
                 {9999, 4, "9999"},     {10000, 4, "10000"}, {99999, 4, "99999"},
                 {100000, 4, "100000"}, {7, 2, "07"},        {123, 6, "000123"}};
    for (const auto& c : cases) {
        char out[24];
        EXPECT_EQ(std::string(out, format_zero_padded(c.value, c.width, out)), c.text);
    }
}

}  // namespace
}  // namespace kestrel
