#include "kestrel/core/encoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "kestrel/core/fatal_error.h"
#include "kestrel/core/tests/instruction_forms.h"
#include "kestrel/core/tests/program_harness.h"
#include "kestrel/core/tests/statement_harness.h"

namespace kestrel {
namespace {

// The worked examples, with DATA = >0300 (relocatable).
const encoding_case worked_examples[] = {
    {"MOV @TAB(R2),*R3+", "CCE2 0200'"},
    {"MOV R1,R2", "C081"},
    {"A *R1,@>1234", "A811 1234"},
    {"LI R3,>100", "0203 0100"},
    {"SLA R1,4", "0A41"},
    {"SLA R1,0", "0A01"},
    {"LDCR @PORT,8", "3220 0040"},
    {"STCR R5,0", "3405"},
    {"XOP @DATA,5", "2D60 0300'"},
    {"JMP $", "10FF"},
    {"JMP $+2", "1000"},
    {"JMP $+256", "107F"},
    {"JMP $-254", "1080"},
    {"TB 127", "1F7F"},
    {"TB -1", "1FFF"},
    {"MOV R1,R2 comment after a blank", "C081"},
    {"mov r1,r2", "C081"},
    {"MOV R1,R2+", "C081"},
    {"B *R11", "045B"},
    {"BLWP @>FFFC", "0420 FFFC"},
};

class EncodeTable : public testing::Test {
  protected:
    void SetUp() override {
        h.define("TAB", 0x0200, sym_defined | sym_has_value | sym_relocatable);
        // PORT is the one absolute symbol here, so its word is listed as 0040, while TAB and DATA
        // give words with the relocation mark, such as 0200'.
        h.define("PORT", 0x0040, sym_defined | sym_has_value);
        h.define("DATA", 0x0300, sym_defined | sym_has_value | sym_relocatable);
    }
    // The flags must be empty as well as the code right, since a statement with an error still
    // generates code.
    void check(const encoding_case& c) {
        h.assemble(c.source);
        EXPECT_EQ(h.code_text(), c.code) << c.source;
        EXPECT_EQ(h.flag_letters(), "") << c.source;
    }
    statement_harness h;
};

TEST_F(EncodeTable, EveryInstructionInEveryOperandForm) {
    for (const encoding_case& c : every_instruction) check(c);
}

// The jump examples sit at both ends of the range. The displacement counts words from the next
// instruction: $+256 gives (256 - 2) / 2 = 127, or 7F, and $-254 gives (-254 - 2) / 2 = -128, or
// 80.
TEST_F(EncodeTable, WorkedExamples) {
    for (const encoding_case& c : worked_examples) check(c);
}

// The flags are compared as one string, so a case with several errors must list its letters in the
// order the harness returns them, as in RTU.
struct error_case {
    const char* source;
    const char* code;
    const char* flags;
};

// Bad operands: the flag letters and the code that is still generated.
const error_case operand_errors[] = {
    // indexed operands
    {"MOV *R1,@5(R0)", "C811 0005", "S"},
    {"MOV @TAB(R0),R1", "C060 0200'", "S"},
    {"MOV @TAB(R2,R3", "C0E2 0200'", "S"},
    {"MOV @TAB;R2", "C020 0200'", "S"},
    {"BL @", "06A0 0000", "G"},
    // missing ",": the rest of the operand field is not assembled
    {"MOV R1", "C001", "S"},
    {"MOV R1 R2", "C001", "S"},
    {"mov r1 , r2", "C001", "S"},
    {"LI R1", "0201", "S"},
    {"SLA R1;4", "0A01", "S"},
    {"COC @TAB", "2020 0200'", "S"},
    // register fields
    {"CLR 16", "04C0", "R"},
    {"CLR *16+", "04F0", "R"},
    {"CLR TAB", "04C0", "T"},
    {"CLR", "04C0", "G"},
    {"SLA R1,16", "0A01", "R"},
    {"SRC R1,TAB", "0B01", "T"},
    {"LDCR R1,17", "3041", "R"},
    {"XOP @TAB,16", "2C20 0200'", "R"},
    {"LI 16,5", "0200 0005", "R"},
    {"STWP -1", "02AF", "R"},
    // jumps from relocatable code at >0100
    {"JMP $+258", "1000", "R"},
    {"JMP $-256", "1000", "R"},
    {"JMP >0120", "1000", "T"},
    {"JNE EXT", "1600", "R"},
    {"JMP NOSUCH", "1000", "RTU"},
    {"JEQ", "1300", "RTG"},
    // CRU bits: the low byte is kept after an error
    {"SBO 200", "1DC8", "R"},
    {"SBZ -129", "1E7F", "R"},
    {"TB TAB", "1F00", "T"},
};

class EncodeErrors : public EncodeTable {};

// A field out of range keeps its low bits: register 16 becomes 0, -1 becomes 15, and the count 17
// becomes 1, which gives 3041. A bad jump instead keeps a zero displacement; $+258 would need 128
// words, one too many.
TEST_F(EncodeErrors, FlagsAndRemainingCode) {
    h.define("EXT", 0, sym_defined | sym_external_reference);
    for (const error_case& c : operand_errors) {
        h.assemble(c.source);
        EXPECT_EQ(h.code_text(), c.code) << c.source;
        EXPECT_EQ(h.flag_letters(), c.flags) << c.source;
    }
}

// With absolute code at >0100 the target >0120 is of the same kind as the location, so (>0120 -
// >0102) / 2 = >0F. TAB is relocatable and now gets the type error that >0120 gets in relocatable
// code.
TEST_F(EncodeErrors, JumpInAbsoluteCode) {
    h.run.loc.relocatable = false;
    h.assemble("JMP >0120");
    EXPECT_EQ(h.code_text(), "100F");
    EXPECT_EQ(h.flag_letters(), "");
    h.assemble("JMP TAB");
    EXPECT_EQ(h.code_text(), "1000");
    EXPECT_EQ(h.flag_letters(), "T");
}

// Without the earlier error this operand would give 10FF, so the zero low byte shows that the
// displacement was left out.
TEST_F(EncodeErrors, AJumpOnALineWithAnEarlierErrorHasNoDisplacement) {
    h.start(" $", 0x0100);
    h.run.line.error_flags = flag_label;  // for example a bad label
    encode_instruction(h.run, 0x1000, 2);
    EXPECT_EQ(h.code_text(), "1000");
}

TEST_F(EncodeErrors, ImpossibleFormatEndsTheRun) {
    for (int format : {0, 14, 15}) {
        h.start(" R1", 0x0100);
        try {
            encode_instruction(h.run, 0x0400, format);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << "format " << format << " was accepted";
        } catch (const fatal_error& e) {
            EXPECT_STREQ(e.what(), "Internal Error");
        }
    }
}

TEST_F(EncodeTable, AnXopNameAssemblesLikeXopWithItsNumber) {
    h.assemble("XOP @DATA,5");
    std::string by_xop = h.code_text();
    // DXOP gives a name the code >2C06 + 64 * n: XOP n with one general operand (format 6).
    uint16_t code = 0x2C06 + 64 * 5;
    // The code is >2D46, which splits into opcode >2D40 and format 6. The symbolic operand adds
    // >20, giving the same 2D60 as the written XOP.
    h.start(" @DATA", 0x0100);
    encode_instruction(h.run, instruction_opcode(code), instruction_format(code));
    EXPECT_EQ(h.code_text(), by_xop);
    EXPECT_EQ(h.code_text(), "2D60 0300'");
}

TEST_F(EncodeTable, AnInstructionAtAnOddLocationIsPrecededByAZeroByte) {
    h.start("", 0x0100);
    emit_byte(h.run, 0xAA);  // a BYTE on the previous line leaves >0101
    symbol_record& label = h.define("HERE", 0x0101, sym_defined | sym_has_value);
    h.assemble("MOV R1,R2", 0x0101, true);
    EXPECT_TRUE(h.run.code.first_word_carried);
    // The two leading blanks stand for the byte already emitted by the earlier line; 00 is the
    // filler.
    EXPECT_EQ(h.code_text(), "  00 C081");
    EXPECT_EQ(h.run.code.words[0], 0xAA00);
    // The odd >0101 is rounded up to >0102, and the one-word instruction then takes two bytes.
    EXPECT_EQ(h.run.loc.counter, 0x0104);
    // A label on the line would move with it; here the line's label is set afterwards, so
    // check the move on a second odd line.
    h.start("", 0x0200);
    emit_byte(h.run, 0x55);
    h.run.loc.counter = 0x0201;
    // The line must begin while the counter is odd and >55 still waits in its word. The label is
    // attached after that, with the odd address, so that encoding has something to move.
    start_line(h.run);
    h.run.line.label = &label;
    label.value = 0x0201;
    h.run.line.set_text(" R3");
    rewind_line(h.run);
    next_char(h.run);
    encode_instruction(h.run, 0x04C0, 6);
    EXPECT_EQ(label.value, 0x0202);
    EXPECT_EQ(h.code_text(), "  00 04C3");
}

TEST(EncodeProgram, DollarIsTheAlignedAddressOfAnInstruction) {
    const char* source =
        "       BYTE 1\n"
        "LOOP   JMP  $\n"
        "       BYTE 2\n"
        "       LI   R1,$\n"
        "       BYTE 3\n"
        "       DATA $,LOOP\n";
    // The location column keeps the odd address at which a line starts, while $ and the label take
    // the even one. LI starts at >0005 but its $ is >0006, and LOOP is >0002, not >0001.
    const expected_line expected[] = {
        {0x0000, "01..", ""}, {0x0001, "  00 10FF", ""},
        {0x0004, "02..", ""}, {0x0005, "  00 0201 0006'", ""},
        {0x000A, "03..", ""}, {0x000B, "  00 000C' 0002'", ""},
    };
    expect_lines(assemble_program(source), expected);
}

TEST_F(EncodeTable, ExternalReferencesChainThroughTheExtensionWords) {
    symbol_record& ext = h.define("EXT", 0, sym_defined | sym_external_reference);
    h.assemble("MOV @EXT,@EXT");
    // The opcode stands at >0100, so the two extension words are at >0102 and >0104.
    ASSERT_EQ(h.run.code.word_count, 3);
    EXPECT_EQ(h.run.code.words[1], 0x0000);  // first reference: end of the chain
    EXPECT_EQ(h.run.code.words[2], 0x0102);  // second: the address of the first
    EXPECT_EQ(ext.value, 0x0104);            // chain head: the last reference
}

// Each word that holds an external's value links to the previous reference and carries the
// relocation mark of the address it holds (absolute 0 ends the chain); a line that places no
// such word leaves the chain as it was, and register fields and CRU bits refuse it.
TEST(EncodeProgram, ExternalChainsLinkThroughPlacedWordsOnly) {
    const char* source =
        "       REF  EXT\n"
        "       DATA EXT\n"
        "       LI   R1,EXT\n"
        "       AORG >0200\n"
        "       MOV  @EXT(R2),R3\n"
        "       JMP  EXT\n"
        "       TB   EXT\n"
        "       BYTE EXT,0\n"
        "       ASMIF EXT\n"
        "       ASMEND\n"
        "       CLR  EXT\n"
        "       RORG\n"
        "       DATA EXT,EXT\n"
        "       ISTK EXT\n";
    // The head moves from 0 to >0000', >0004' and then absolute >0202, as DATA, LI and MOV place
    // words. The refused uses still show low bits of >0202: 02 in TB and BYTE, register 2 in CLR.
    // Back in relocatable code, DATA places >0202 and >0006', and ISTK places >0008'.
    const expected_line expected[] = {
        {no_loc, "", ""},           {0x0000, "0000", ""},       {0x0002, "0201 0000'", ""},
        {0x0200, "", ""},           {0x0200, "C0E2 0004'", ""}, {0x0204, "1000", "R"},
        {0x0206, "1F02", "T"},      {0x0208, "0200", "T"},      {0x020A, "", "CT"},
        {0x020A, "", ""},           {0x020A, "04C2", "T"},      {0x0006, "", ""},
        {0x0006, "0202 0006'", ""}, {0x000A, "020A 0008'", ""},
    };
    program_result r = run_program(source);
    expect_lines(r.lines, expected);
    // The last reference is the second word of the ISTK line, at >000A + 2, in relocatable code.
    EXPECT_EQ(r.symbols["EXT"].value, 0x000C);
    EXPECT_NE(r.symbols["EXT"].flags & sym_relocatable, 0);
}

// Stands in for the far-jump logic: it records each call and emits no code, so any word found
// afterwards would come from the encoder.
class recording_far_jumps : public far_jump_sink {
  public:
    void assemble_jump(assembler_run& run, uint16_t opcode) override {
        opcodes.push_back(opcode);
        code_words_seen = run.code.word_count;
    }
    std::vector<uint16_t> opcodes;
    // Starts at -1 so that a call made with no words emitted, which stores 0, differs from no call
    // at all.
    int code_words_seen = -1;
};

TEST(EncodeFarJumps, WithOptionJJumpsGoToTheFarJumpLogic) {
    recording_far_jumps far;
    silent_console console;
    // The run is built here without the harness so that the recording sink can be passed in; the
    // sink is declared first and so outlives the run.
    assembler_run run{console, output_sinks{nullptr, nullptr, &far}, run_environment{}};
    run.symbols.create(100);
    run.symbols.predefine_registers(false);
    run.pass = 2;
    run.opts.far_jumps = true;
    run.loc.counter = 0x0100;
    start_line(run);
    // The target is (400 - 2) / 2 = 199 words away, beyond the 127 that a short jump can reach.
    run.line.set_text(" $+400");
    rewind_line(run);
    next_char(run);
    encode_instruction(run, 0x1600, 2);
    EXPECT_EQ(far.opcodes, std::vector<uint16_t>{0x1600});
    EXPECT_EQ(far.code_words_seen, 0);  // nothing emitted before the hand-over
    EXPECT_EQ(run.code.word_count, 0);
    // Other formats are not affected by the option.
    rewind_line(run);
    run.line.set_text(" R1");
    next_char(run);
    encode_instruction(run, 0x04C0, 6);
    // The option is still on, so an unchanged count shows that the format 6 instruction bypassed
    // the sink.
    EXPECT_EQ(far.opcodes.size(), 1u);
    EXPECT_EQ(run.code.word_count, 1);
}

struct program_line {
    uint16_t location;
    const char* code;
    const char* flags;
};

TEST(EncodeProgram, ForwardAndBackwardReferencesResolveInTheOutputPass) {
    const char* source =
        "START  MOV  @TAB(R2),*R3+\n"
        "       JMP  $\n"
        "       JNE  START\n"
        "       JMP  LATER\n"
        "       SBO  200\n"
        "LATER  B    *R11\n"
        "TAB    RT\n";
    // JNE START at >0006 gives (0 - 8) / 2 = -4, or FC. JMP LATER at >0008 skips one word, so its
    // displacement is 1. SBO is flagged but still takes its two bytes, which keeps LATER at >000C
    // and TAB at >000E.
    const program_line expected[] = {
        {0x0000, "CCE2 000E'", ""}, {0x0004, "10FF", ""},  {0x0006, "16FC", ""},
        {0x0008, "1001", ""},       {0x000A, "1DC8", "R"}, {0x000C, "045B", ""},
        {0x000E, "045B", ""},
    };
    std::vector<assembled_line> lines = assemble_program(source);
    // Stops the test on a different line count, since the loop indexes both lists with the same i.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].location, expected[i].location) << lines[i].source;
        EXPECT_EQ(lines[i].code, expected[i].code) << lines[i].source;
        EXPECT_EQ(lines[i].flags, expected[i].flags) << lines[i].source;
    }
}

}  // namespace
}  // namespace kestrel
