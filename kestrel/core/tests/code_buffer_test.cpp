#include "code_buffer.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace kestrel {
namespace {

using testing::line_fixture;

TEST(CodeBuffer, BytesAndWords) {
    line_fixture f;
    emit_byte(f.run, 0x12);
    EXPECT_TRUE(f.run.code.half_word_open);
    emit_byte(f.run, 0x34);
    f.run.expr.relocatable = true;
    emit_word(f.run, 0xABCD);
    EXPECT_EQ(f.run.code.word_count, 2);
    EXPECT_EQ(f.run.code.words[0], 0x1234);
    EXPECT_FALSE(f.run.code.relocatable[0]);
    EXPECT_EQ(f.run.code.words[1], 0xABCD);
    EXPECT_TRUE(f.run.code.relocatable[1]);
    EXPECT_EQ(f.run.loc.counter, 4);
    EXPECT_EQ(f.run.code.bytes_emitted, 4);
}

TEST(CodeBuffer, WordAfterAnOddByteCompletesTheOpenWord) {
    line_fixture f;
    emit_byte(f.run, 0x05);
    emit_word(f.run, 0x1234);
    EXPECT_EQ(f.run.code.word_count, 2);
    EXPECT_EQ(f.run.code.words[0], 0x0500);
    EXPECT_EQ(f.run.code.words[1], 0x1234);
    EXPECT_EQ(f.run.loc.counter, 4);
}

TEST(CodeBuffer, AlignEvenMovesTheLabel) {
    line_fixture f;
    symbol_record* label = f.run.symbols.find_or_enter("LAB", 0, 0);
    f.run.line.label = label;
    align_even(f.run);
    EXPECT_EQ(f.run.loc.counter, 0);
    emit_byte(f.run, 1);
    label->value = 1;
    align_even(f.run);
    EXPECT_EQ(f.run.loc.counter, 2);
    EXPECT_EQ(label->value, 2);
    EXPECT_EQ(f.run.code.words[0], 0x0100);
}

TEST(CodeBuffer, OpenHalfWordIsCarriedToTheNextLine) {
    line_fixture f;
    emit_word(f.run, 0x1111);
    emit_byte(f.run, 0x22);
    start_line_code(f.run.code);
    EXPECT_TRUE(f.run.code.first_word_carried);
    EXPECT_TRUE(f.run.code.half_word_open);
    EXPECT_EQ(f.run.code.word_count, 0);
    EXPECT_EQ(f.run.code.bytes_emitted, 0);
    emit_byte(f.run, 0x33);
    EXPECT_EQ(f.run.code.words[0], 0x2233);
    start_line_code(f.run.code);
    EXPECT_FALSE(f.run.code.first_word_carried);
    EXPECT_FALSE(f.run.code.half_word_open);
}

TEST(CodeBuffer, AFullLineKeepsItsWords) {
    line_fixture f;
    for (int i = 0; i < code_buffer::max_words + 3; ++i) emit_word(f.run, static_cast<uint16_t>(i));
    EXPECT_EQ(f.run.code.word_count, code_buffer::max_words);
    EXPECT_EQ(f.run.code.words[code_buffer::max_words - 1], code_buffer::max_words - 1);
    start_line_code(f.run.code);
    EXPECT_EQ(f.run.code.word_count, 0);
}

}  // namespace
}  // namespace kestrel
