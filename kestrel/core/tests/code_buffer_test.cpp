#include "core/code_buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrel {
namespace {

std::vector<uint16_t> values(const code_buffer& buffer) {
    std::vector<uint16_t> out;
    for (const code_word& w : buffer.words()) out.push_back(w.value);
    return out;
}

TEST(CodeBuffer, BytesPairIntoWordsHighByteFirst) {
    code_buffer buffer;
    buffer.start_line();
    ASSERT_TRUE(buffer.place_byte(0x12));
    EXPECT_TRUE(buffer.half_open());
    EXPECT_EQ(buffer.open_word().value, 0x1200);
    EXPECT_TRUE(buffer.words().empty());
    ASSERT_TRUE(buffer.place_byte(0x34));
    EXPECT_FALSE(buffer.half_open());
    EXPECT_EQ(values(buffer), (std::vector<uint16_t>{0x1234}));
    EXPECT_EQ(buffer.line_bytes(), 2);
}

TEST(CodeBuffer, WordsKeepTheirRelocationMark) {
    code_buffer buffer;
    buffer.start_line();
    ASSERT_TRUE(buffer.place_word(0xC0A0, false));
    ASSERT_TRUE(buffer.place_word(0x0010, true));
    ASSERT_EQ(buffer.words().size(), 2u);
    EXPECT_FALSE(buffer.words()[0].relocatable);
    EXPECT_TRUE(buffer.words()[1].relocatable);
    EXPECT_EQ(buffer.line_bytes(), 4);
}

TEST(CodeBuffer, AWordCannotStartInsideAnOpenHalfWord) {
    code_buffer buffer;
    buffer.start_line();
    ASSERT_TRUE(buffer.place_byte(1));
    EXPECT_FALSE(buffer.place_word(0x1234, false));
    EXPECT_EQ(buffer.open_word().value, 0x0100);
}

TEST(CodeBuffer, OpenHalfWordCarriesIntoTheNextLine) {
    code_buffer buffer;
    buffer.start_line();
    buffer.place_word(0x1111, false);
    buffer.place_byte(0xAB);
    buffer.start_line();
    EXPECT_TRUE(buffer.carried());
    EXPECT_TRUE(buffer.words().empty());
    EXPECT_TRUE(buffer.half_open());
    EXPECT_EQ(buffer.open_word().value, 0xAB00);
    EXPECT_EQ(buffer.line_bytes(), 0);
    buffer.place_byte(0xCD);
    EXPECT_EQ(values(buffer), (std::vector<uint16_t>{0xABCD}));
    EXPECT_EQ(buffer.line_bytes(), 1);
    buffer.start_line();
    EXPECT_FALSE(buffer.carried());
    EXPECT_FALSE(buffer.half_open());
    EXPECT_TRUE(buffer.words().empty());
}

TEST(CodeBuffer, ALineHoldsSixtyFourWordsAndRefusesMore) {
    code_buffer buffer;
    buffer.start_line();
    for (int i = 0; i < max_line_words; ++i) ASSERT_TRUE(buffer.place_word(i, false)) << i;
    EXPECT_FALSE(buffer.place_word(0xFFFF, false));
    EXPECT_FALSE(buffer.place_byte(0xFF));
    EXPECT_EQ(buffer.words().size(), 64u);
    EXPECT_EQ(buffer.words()[63].value, 63);
    EXPECT_EQ(buffer.line_bytes(), 128);
}

TEST(CodeBuffer, ByteLimitIsOneHundredTwentyEightIncludingACarriedByte) {
    code_buffer buffer;
    buffer.start_line();
    buffer.place_byte(0x01);
    buffer.start_line();  // carried high byte
    int placed = 0;
    while (buffer.place_byte(0x02)) ++placed;
    EXPECT_EQ(placed, 127);
    EXPECT_EQ(buffer.words().size(), 64u);
    EXPECT_EQ(buffer.words()[0].value, 0x0102);
}

TEST(CodeBuffer, LoadAddressAtAnEvenLocationFlushesAndRestarts) {
    code_buffer buffer;
    buffer.start_line();
    buffer.place_word(0x1234, true);
    buffer.place_byte(0x56);
    buffer.set_load_address_pending();
    ASSERT_TRUE(buffer.load_address_pending());
    buffer.complete_half_word();
    EXPECT_EQ(values(buffer), (std::vector<uint16_t>{0x1234, 0x5600}));
    EXPECT_EQ(buffer.start_load_address(0x0100), 0x0100);
    EXPECT_FALSE(buffer.load_address_pending());
    EXPECT_TRUE(buffer.words().empty());
    EXPECT_FALSE(buffer.half_open());
}

TEST(CodeBuffer, LoadAddressAtAnOddLocationPlacesAZeroHighByte) {
    code_buffer buffer;
    buffer.start_line();
    buffer.set_load_address_pending();
    buffer.complete_half_word();
    EXPECT_EQ(buffer.start_load_address(0x0001), 0x0000);
    EXPECT_TRUE(buffer.half_open());
    EXPECT_EQ(buffer.line_bytes(), 0);
    buffer.place_byte(0x05);
    EXPECT_EQ(values(buffer), (std::vector<uint16_t>{0x0005}));
}

TEST(CodeBuffer, ResetForgetsEverything) {
    code_buffer buffer;
    buffer.start_line();
    buffer.place_byte(7);
    buffer.set_load_address_pending();
    buffer.reset();
    EXPECT_FALSE(buffer.half_open());
    EXPECT_FALSE(buffer.load_address_pending());
    EXPECT_FALSE(buffer.carried());
    EXPECT_TRUE(buffer.words().empty());
}

}  // namespace
}  // namespace kestrel
