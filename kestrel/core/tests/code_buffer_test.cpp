#include "kestrel/core/code_buffer.h"

#include <gtest/gtest.h>

#include "kestrel/core/error_flags.h"
#include "kestrel/core/tests/statement_harness.h"

namespace kestrel {
namespace {

class CodeBuffer : public testing::Test {
  protected:
    void SetUp() override { h.start("", 0x0100); }
    void next_line() {
        start_line(h.run);  // keeps an open half word, takes the line location
    }
    statement_harness h;
};

TEST_F(CodeBuffer, BytesPairIntoWordsHighByteFirst) {
    emit_byte(h.run, 0x12);
    EXPECT_TRUE(h.run.code.half_word_open);
    EXPECT_EQ(h.code_text(), "12..");
    emit_byte(h.run, 0x34);
    EXPECT_EQ(h.code_text(), "1234");
    EXPECT_EQ(h.run.loc.counter, 0x0102);
    EXPECT_EQ(h.run.code.bytes_emitted, 2);
}

TEST_F(CodeBuffer, WordsTakeTheRelocationMarkOfTheLastExpression) {
    h.run.expr.relocatable = true;
    emit_word(h.run, 0x0200);
    h.run.expr.relocatable = false;
    emit_word(h.run, 0x0300);
    EXPECT_EQ(h.code_text(), "0200' 0300");
    EXPECT_EQ(h.run.loc.counter, 0x0104);
}

TEST_F(CodeBuffer, AWordAfterAnOpenHalfWordCompletesItWithAZeroByte) {
    symbol_record& label = h.define("L", 0x0100, sym_defined | sym_has_value);
    h.run.line.label = &label;
    emit_byte(h.run, 0x41);
    h.run.expr.relocatable = true;
    emit_word(h.run, 0x1234);
    EXPECT_EQ(h.code_text(), "4100 1234'");
    EXPECT_EQ(label.value, 0x0100);  // emit_word moves no label
    EXPECT_EQ(h.run.loc.counter, 0x0104);
}

TEST_F(CodeBuffer, AlignEvenMovesTheLabelAndEmitsAZeroByte) {
    emit_byte(h.run, 0x01);
    next_line();
    symbol_record& label = h.define("L", 0x0101, sym_defined | sym_has_value);
    h.run.line.label = &label;
    align_even(h.run);
    EXPECT_EQ(label.value, 0x0102);
    EXPECT_EQ(h.code_text(), "  00");
    EXPECT_EQ(h.run.code.words[0], 0x0100);
    EXPECT_TRUE(h.run.code.first_word_carried);
    EXPECT_EQ(h.run.loc.counter, 0x0102);
    align_even(h.run);  // already even: nothing happens
    EXPECT_EQ(label.value, 0x0102);
    EXPECT_EQ(h.run.code.word_count, 1);
}

TEST_F(CodeBuffer, AnOpenHalfWordCarriesIntoTheNextLineOnly) {
    emit_word(h.run, 0x1111);
    emit_byte(h.run, 0xAB);
    next_line();
    EXPECT_TRUE(h.run.code.first_word_carried);
    EXPECT_EQ(h.code_text(), "");  // nothing completed yet
    EXPECT_EQ(h.run.code.words[0], 0xAB00);
    EXPECT_EQ(h.run.code.bytes_emitted, 0);
    emit_byte(h.run, 0xCD);
    EXPECT_EQ(h.code_text(), "  CD");
    EXPECT_EQ(h.run.code.words[0], 0xABCD);
    next_line();
    EXPECT_FALSE(h.run.code.first_word_carried);
    EXPECT_EQ(h.code_text(), "");
}

TEST_F(CodeBuffer, ALineKeepsSixtyFourWordsAndFlagsTheRest) {
    for (int i = 0; i < code_buffer::max_words; ++i) emit_word(h.run, static_cast<uint16_t>(i));
    EXPECT_EQ(h.run.line.error_flags, 0);
    emit_word(h.run, 0xFFFF);
    emit_byte(h.run, 0xFF);
    EXPECT_EQ(h.run.line.error_flags, flag_range);
    EXPECT_EQ(h.run.code.word_count, 64);
    EXPECT_FALSE(h.run.code.half_word_open);
    EXPECT_EQ(h.run.code.words[63], 63);
    EXPECT_EQ(h.run.loc.counter, 0x0100 + 128);  // code that was not placed takes no space
}

// emit_fixed_word gives the index of the word it placed whole, into which the encoder ORs
// operand bits later; none for a word that first completes a half word or finds the line full.
TEST_F(CodeBuffer, AFixedWordGivesTheIndexOfTheWordPlacedWhole) {
    EXPECT_EQ(emit_fixed_word(h.run, 0x1000), 0);
    EXPECT_EQ(emit_fixed_word(h.run, 0x2000), 1);
    emit_byte(h.run, 0x33);
    EXPECT_EQ(emit_fixed_word(h.run, 0x4000), -1);
    EXPECT_EQ(h.code_text(), "1000 2000 3300 4000");
    while (h.run.code.word_count < code_buffer::max_words) emit_word(h.run, 0);
    EXPECT_EQ(h.run.line.error_flags, 0);
    EXPECT_EQ(emit_fixed_word(h.run, 0x5000), -1);
    EXPECT_EQ(h.run.line.error_flags, flag_range);
    // A pending load address drops the line's complete words first (pass 1).
    h.run.pass = 1;
    h.start("", 0x0200);
    emit_word(h.run, 0x1111);
    h.run.loc.load_address_pending = true;
    EXPECT_EQ(emit_fixed_word(h.run, 0x6000), 0);
    EXPECT_EQ(h.code_text(), "6000");
}

TEST_F(CodeBuffer, ByteLimitCountsACarriedHalfWord) {
    emit_byte(h.run, 0x01);
    next_line();
    for (int i = 0; i < 127; ++i) emit_byte(h.run, 0x02);
    EXPECT_EQ(h.run.line.error_flags, 0);
    EXPECT_EQ(h.run.code.word_count, 64);
    EXPECT_EQ(h.run.code.words[0], 0x0102);
    emit_byte(h.run, 0x03);
    EXPECT_EQ(h.run.line.error_flags, flag_range);
    EXPECT_EQ(h.run.loc.counter, 0x0101 + 127);
}

TEST_F(CodeBuffer, AWordThatNoLongerFitsAfterItsPaddingIsDropped) {
    for (int i = 0; i < 63; ++i) emit_word(h.run, 0x1111);
    emit_byte(h.run, 0x22);
    emit_word(h.run, 0x3333);  // the zero byte completes word 64; the word itself has no room
    EXPECT_EQ(h.run.line.error_flags, flag_range);
    EXPECT_EQ(h.run.code.word_count, 64);
    EXPECT_EQ(h.run.code.words[63], 0x2200);
    EXPECT_EQ(h.run.loc.counter, 0x0100 + 128);
}

// A pending load address re-aligns the words in every pass, so that pass 1 (no object file)
// and an output pass place the same bytes at the same addresses.
struct realign_case {
    int pass;
    uint16_t line_location;  // the location after BSS, AORG or RORG
    bool carried_byte;       // a BYTE before the address change left a half word open
    const char* code;        // after BYTE >05, BYTE >06 (a zero pad byte begins a whole word)
    uint16_t counter_after;
};

TEST_F(CodeBuffer, PendingLoadAddressRealignsInEveryPass) {
    const realign_case cases[] = {
        {1, 0x0201, false, "0005 06..", 0x0203}, {2, 0x0201, false, "0005 06..", 0x0203},
        {1, 0x0200, false, "0506", 0x0202},      {2, 0x0200, false, "0506", 0x0202},
        {1, 0x0201, true, "0005 06..", 0x0203},  // the carried byte went out with the old address
        {2, 0x0200, true, "0506", 0x0202},
    };
    for (const realign_case& c : cases) {
        h.run.pass = c.pass;
        h.start("", 0x0100);
        if (c.carried_byte) emit_byte(h.run, 0x99);
        h.run.loc.counter = c.line_location;
        h.run.loc.load_address_pending = true;
        next_line();
        emit_byte(h.run, 0x05);
        emit_byte(h.run, 0x06);
        EXPECT_EQ(h.code_text(), c.code) << "pass " << c.pass << " at " << c.line_location;
        EXPECT_EQ(h.run.loc.counter, c.counter_after);
        EXPECT_FALSE(h.run.loc.load_address_pending);
        EXPECT_EQ(h.run.code.words[0], c.line_location & 1 ? 0x0005 : 0x0506);
    }
}

TEST_F(CodeBuffer, AlignEvenAfterAnOddAddressChangeFillsTheGap) {
    // BSS 3 at 0, then "L DATA 1": the label moves to 4 and a zero byte fills location 3.
    h.run.loc.counter = 0x0003;
    h.run.loc.load_address_pending = true;
    next_line();
    symbol_record& label = h.define("L", 0x0003, sym_defined | sym_has_value);
    h.run.line.label = &label;
    align_even(h.run);
    emit_word(h.run, 0x0001);
    EXPECT_EQ(label.value, 0x0004);
    EXPECT_EQ(h.code_text(), "0000 0001");
    EXPECT_EQ(h.run.code.words[0], 0x0000);
    EXPECT_EQ(h.run.loc.counter, 0x0006);
}

class recording_object : public object_sink {
  public:
    void start_pass(assembler_run&) override {}
    void load_address(assembler_run& run) override {
        ++calls;
        close_half_word(run.code);
        flushed += run.code.word_count;
        address = restart_at(run.code, run.loc.line_location);
        run.loc.load_address_pending = false;
    }
    void line_code(assembler_run&) override {}
    void end_pass(assembler_run&) override {}
    int calls = 0;
    int flushed = 0;
    uint16_t address = 0xFFFF;
};

TEST(CodeBufferObject, OutputPassesLetTheObjectWriterStartTheAddress) {
    recording_object object;
    silent_console console;
    assembler_run run{console, output_sinks{nullptr, &object, nullptr}, run_environment{}};
    run.pass = 2;
    run.loc.counter = 0x0100;
    start_line(run);
    emit_byte(run, 0x77);
    run.loc.counter = 0x0301;
    run.loc.load_address_pending = true;
    start_line(run);
    emit_byte(run, 0x05);
    EXPECT_EQ(object.calls, 1);
    EXPECT_EQ(object.flushed, 1);  // the carried >7700
    EXPECT_EQ(object.address, 0x0300);
    ASSERT_EQ(run.code.word_count, 1);
    EXPECT_EQ(run.code.words[0], 0x0005);
    emit_byte(run, 0x06);
    EXPECT_EQ(object.calls, 1);  // only once per address change
}

}  // namespace
}  // namespace kestrel
