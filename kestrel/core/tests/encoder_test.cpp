#include "encoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "fatal_error.h"
#include "program_harness.h"
#include "statement_harness.h"

namespace kestrel {
namespace {

struct encoding_case {
    const char* source;
    const char* code;  // words in order, "'" after a relocatable one
};

// Every instruction in every operand form it takes, assembled at >0100 in relocatable code with
// TAB = >0200 (relocatable) and PORT = >0040 (absolute). General operands: Rn (mode 00), *Rn
// (01), *Rn+ (11), @expr (10, register 0) and @expr(Rn) (10); each source form is paired with a
// destination form so that both fields see all five.
// clang-format off
const encoding_case every_instruction[] = {
    {"A R5,R10", "A285"},
    {"A *R7,*R11", "A6D7"},
    {"A *R9+,*R12+", "AF39"},
    {"A @TAB,@PORT", "A820 0200' 0040"},
    {"A @PORT(R2),@TAB(R3)", "A8E2 0040 0200'"},
    {"AB R5,R10", "B285"},
    {"AB *R7,*R11", "B6D7"},
    {"AB *R9+,*R12+", "BF39"},
    {"AB @TAB,@PORT", "B820 0200' 0040"},
    {"AB @PORT(R2),@TAB(R3)", "B8E2 0040 0200'"},
    {"C R5,R10", "8285"},
    {"C *R7,*R11", "86D7"},
    {"C *R9+,*R12+", "8F39"},
    {"C @TAB,@PORT", "8820 0200' 0040"},
    {"C @PORT(R2),@TAB(R3)", "88E2 0040 0200'"},
    {"CB R5,R10", "9285"},
    {"CB *R7,*R11", "96D7"},
    {"CB *R9+,*R12+", "9F39"},
    {"CB @TAB,@PORT", "9820 0200' 0040"},
    {"CB @PORT(R2),@TAB(R3)", "98E2 0040 0200'"},
    {"MOV R5,R10", "C285"},
    {"MOV *R7,*R11", "C6D7"},
    {"MOV *R9+,*R12+", "CF39"},
    {"MOV @TAB,@PORT", "C820 0200' 0040"},
    {"MOV @PORT(R2),@TAB(R3)", "C8E2 0040 0200'"},
    {"MOVB R5,R10", "D285"},
    {"MOVB *R7,*R11", "D6D7"},
    {"MOVB *R9+,*R12+", "DF39"},
    {"MOVB @TAB,@PORT", "D820 0200' 0040"},
    {"MOVB @PORT(R2),@TAB(R3)", "D8E2 0040 0200'"},
    {"S R5,R10", "6285"},
    {"S *R7,*R11", "66D7"},
    {"S *R9+,*R12+", "6F39"},
    {"S @TAB,@PORT", "6820 0200' 0040"},
    {"S @PORT(R2),@TAB(R3)", "68E2 0040 0200'"},
    {"SB R5,R10", "7285"},
    {"SB *R7,*R11", "76D7"},
    {"SB *R9+,*R12+", "7F39"},
    {"SB @TAB,@PORT", "7820 0200' 0040"},
    {"SB @PORT(R2),@TAB(R3)", "78E2 0040 0200'"},
    {"SOC R5,R10", "E285"},
    {"SOC *R7,*R11", "E6D7"},
    {"SOC *R9+,*R12+", "EF39"},
    {"SOC @TAB,@PORT", "E820 0200' 0040"},
    {"SOC @PORT(R2),@TAB(R3)", "E8E2 0040 0200'"},
    {"SOCB R5,R10", "F285"},
    {"SOCB *R7,*R11", "F6D7"},
    {"SOCB *R9+,*R12+", "FF39"},
    {"SOCB @TAB,@PORT", "F820 0200' 0040"},
    {"SOCB @PORT(R2),@TAB(R3)", "F8E2 0040 0200'"},
    {"SZC R5,R10", "4285"},
    {"SZC *R7,*R11", "46D7"},
    {"SZC *R9+,*R12+", "4F39"},
    {"SZC @TAB,@PORT", "4820 0200' 0040"},
    {"SZC @PORT(R2),@TAB(R3)", "48E2 0040 0200'"},
    {"SZCB R5,R10", "5285"},
    {"SZCB *R7,*R11", "56D7"},
    {"SZCB *R9+,*R12+", "5F39"},
    {"SZCB @TAB,@PORT", "5820 0200' 0040"},
    {"SZCB @PORT(R2),@TAB(R3)", "58E2 0040 0200'"},
    {"COC R5,R4", "2105"},
    {"COC *R7,R15", "23D7"},
    {"COC *R9+,R0", "2039"},
    {"COC @TAB,R9", "2260 0200'"},
    {"COC @PORT(R2),R1", "2062 0040"},
    {"CZC R5,R4", "2505"},
    {"CZC *R7,R15", "27D7"},
    {"CZC *R9+,R0", "2439"},
    {"CZC @TAB,R9", "2660 0200'"},
    {"CZC @PORT(R2),R1", "2462 0040"},
    {"XOR R5,R4", "2905"},
    {"XOR *R7,R15", "2BD7"},
    {"XOR *R9+,R0", "2839"},
    {"XOR @TAB,R9", "2A60 0200'"},
    {"XOR @PORT(R2),R1", "2862 0040"},
    {"DIV R5,R4", "3D05"},
    {"DIV *R7,R15", "3FD7"},
    {"DIV *R9+,R0", "3C39"},
    {"DIV @TAB,R9", "3E60 0200'"},
    {"DIV @PORT(R2),R1", "3C62 0040"},
    {"MPY R5,R4", "3905"},
    {"MPY *R7,R15", "3BD7"},
    {"MPY *R9+,R0", "3839"},
    {"MPY @TAB,R9", "3A60 0200'"},
    {"MPY @PORT(R2),R1", "3862 0040"},
    {"LDCR R5,8", "3205"},
    {"LDCR *R7,0", "3017"},
    {"LDCR *R9+,15", "33F9"},
    {"LDCR @TAB,5", "3160 0200'"},
    {"LDCR @PORT(R2),1", "3062 0040"},
    {"STCR R5,8", "3605"},
    {"STCR *R7,0", "3417"},
    {"STCR *R9+,15", "37F9"},
    {"STCR @TAB,5", "3560 0200'"},
    {"STCR @PORT(R2),1", "3462 0040"},
    {"XOP R5,8", "2E05"},
    {"XOP *R7,0", "2C17"},
    {"XOP *R9+,15", "2FF9"},
    {"XOP @TAB,5", "2D60 0200'"},
    {"XOP @PORT(R2),1", "2C62 0040"},
    {"ABS R5", "0745"},
    {"ABS *R7", "0757"},
    {"ABS *R9+", "0779"},
    {"ABS @TAB", "0760 0200'"},
    {"ABS @PORT(R2)", "0762 0040"},
    {"B R5", "0445"},
    {"B *R7", "0457"},
    {"B *R9+", "0479"},
    {"B @TAB", "0460 0200'"},
    {"B @PORT(R2)", "0462 0040"},
    {"BKPT R5", "2FC5"},
    {"BKPT *R7", "2FD7"},
    {"BKPT *R9+", "2FF9"},
    {"BKPT @TAB", "2FE0 0200'"},
    {"BKPT @PORT(R2)", "2FE2 0040"},
    {"BL R5", "0685"},
    {"BL *R7", "0697"},
    {"BL *R9+", "06B9"},
    {"BL @TAB", "06A0 0200'"},
    {"BL @PORT(R2)", "06A2 0040"},
    {"BLWP R5", "0405"},
    {"BLWP *R7", "0417"},
    {"BLWP *R9+", "0439"},
    {"BLWP @TAB", "0420 0200'"},
    {"BLWP @PORT(R2)", "0422 0040"},
    {"CLR R5", "04C5"},
    {"CLR *R7", "04D7"},
    {"CLR *R9+", "04F9"},
    {"CLR @TAB", "04E0 0200'"},
    {"CLR @PORT(R2)", "04E2 0040"},
    {"CMSG R5", "2D85"},
    {"CMSG *R7", "2D97"},
    {"CMSG *R9+", "2DB9"},
    {"CMSG @TAB", "2DA0 0200'"},
    {"CMSG @PORT(R2)", "2DA2 0040"},
    {"DEC R5", "0605"},
    {"DEC *R7", "0617"},
    {"DEC *R9+", "0639"},
    {"DEC @TAB", "0620 0200'"},
    {"DEC @PORT(R2)", "0622 0040"},
    {"DECT R5", "0645"},
    {"DECT *R7", "0657"},
    {"DECT *R9+", "0679"},
    {"DECT @TAB", "0660 0200'"},
    {"DECT @PORT(R2)", "0662 0040"},
    {"DIVS R5", "0185"},
    {"DIVS *R7", "0197"},
    {"DIVS *R9+", "01B9"},
    {"DIVS @TAB", "01A0 0200'"},
    {"DIVS @PORT(R2)", "01A2 0040"},
    {"EKO R5", "2EC5"},
    {"EKO *R7", "2ED7"},
    {"EKO *R9+", "2EF9"},
    {"EKO @TAB", "2EE0 0200'"},
    {"EKO @PORT(R2)", "2EE2 0040"},
    {"FLOP R5", "2C85"},
    {"FLOP *R7", "2C97"},
    {"FLOP *R9+", "2CB9"},
    {"FLOP @TAB", "2CA0 0200'"},
    {"FLOP @PORT(R2)", "2CA2 0040"},
    {"INC R5", "0585"},
    {"INC *R7", "0597"},
    {"INC *R9+", "05B9"},
    {"INC @TAB", "05A0 0200'"},
    {"INC @PORT(R2)", "05A2 0040"},
    {"INCT R5", "05C5"},
    {"INCT *R7", "05D7"},
    {"INCT *R9+", "05F9"},
    {"INCT @TAB", "05E0 0200'"},
    {"INCT @PORT(R2)", "05E2 0040"},
    {"INV R5", "0545"},
    {"INV *R7", "0557"},
    {"INV *R9+", "0579"},
    {"INV @TAB", "0560 0200'"},
    {"INV @PORT(R2)", "0562 0040"},
    {"JSYS R5", "2C45"},
    {"JSYS *R7", "2C57"},
    {"JSYS *R9+", "2C79"},
    {"JSYS @TAB", "2C60 0200'"},
    {"JSYS @PORT(R2)", "2C62 0040"},
    {"MPYS R5", "01C5"},
    {"MPYS *R7", "01D7"},
    {"MPYS *R9+", "01F9"},
    {"MPYS @TAB", "01E0 0200'"},
    {"MPYS @PORT(R2)", "01E2 0040"},
    {"MSG R5", "2F85"},
    {"MSG *R7", "2F97"},
    {"MSG *R9+", "2FB9"},
    {"MSG @TAB", "2FA0 0200'"},
    {"MSG @PORT(R2)", "2FA2 0040"},
    {"NEG R5", "0505"},
    {"NEG *R7", "0517"},
    {"NEG *R9+", "0539"},
    {"NEG @TAB", "0520 0200'"},
    {"NEG @PORT(R2)", "0522 0040"},
    {"READ R5", "2F45"},
    {"READ *R7", "2F57"},
    {"READ *R9+", "2F79"},
    {"READ @TAB", "2F60 0200'"},
    {"READ @PORT(R2)", "2F62 0040"},
    {"RHXW R5", "2E45"},
    {"RHXW *R7", "2E57"},
    {"RHXW *R9+", "2E79"},
    {"RHXW @TAB", "2E60 0200'"},
    {"RHXW @PORT(R2)", "2E62 0040"},
    {"SETO R5", "0705"},
    {"SETO *R7", "0717"},
    {"SETO *R9+", "0739"},
    {"SETO @TAB", "0720 0200'"},
    {"SETO @PORT(R2)", "0722 0040"},
    {"SWPB R5", "06C5"},
    {"SWPB *R7", "06D7"},
    {"SWPB *R9+", "06F9"},
    {"SWPB @TAB", "06E0 0200'"},
    {"SWPB @PORT(R2)", "06E2 0040"},
    {"TOUT R5", "2DC5"},
    {"TOUT *R7", "2DD7"},
    {"TOUT *R9+", "2DF9"},
    {"TOUT @TAB", "2DE0 0200'"},
    {"TOUT @PORT(R2)", "2DE2 0040"},
    {"WHXW R5", "2E85"},
    {"WHXW *R7", "2E97"},
    {"WHXW *R9+", "2EB9"},
    {"WHXW @TAB", "2EA0 0200'"},
    {"WHXW @PORT(R2)", "2EA2 0040"},
    {"WNBL R5", "2E05"},
    {"WNBL *R7", "2E17"},
    {"WNBL *R9+", "2E39"},
    {"WNBL @TAB", "2E20 0200'"},
    {"WNBL @PORT(R2)", "2E22 0040"},
    {"WRIT R5", "2F05"},
    {"WRIT *R7", "2F17"},
    {"WRIT *R9+", "2F39"},
    {"WRIT @TAB", "2F20 0200'"},
    {"WRIT @PORT(R2)", "2F22 0040"},
    {"X R5", "0485"},
    {"X *R7", "0497"},
    {"X *R9+", "04B9"},
    {"X @TAB", "04A0 0200'"},
    {"X @PORT(R2)", "04A2 0040"},
    {"SLA R1,4", "0A41"},
    {"SLA R3,0", "0A03"},
    {"SLA R15,15", "0AFF"},
    {"SRA R1,4", "0841"},
    {"SRA R3,0", "0803"},
    {"SRA R15,15", "08FF"},
    {"SRC R1,4", "0B41"},
    {"SRC R3,0", "0B03"},
    {"SRC R15,15", "0BFF"},
    {"SRL R1,4", "0941"},
    {"SRL R3,0", "0903"},
    {"SRL R15,15", "09FF"},
    {"CKOF", "03C0"},
    {"CKON", "03A0"},
    {"IDLE", "0340"},
    {"LREX", "03E0"},
    {"RSET", "0360"},
    {"RTWP", "0380"},
    {"AI R3,>100", "0223 0100"},
    {"AI R15,TAB", "022F 0200'"},
    {"ANDI R3,>100", "0243 0100"},
    {"ANDI R15,TAB", "024F 0200'"},
    {"CI R3,>100", "0283 0100"},
    {"CI R15,TAB", "028F 0200'"},
    {"LI R3,>100", "0203 0100"},
    {"LI R15,TAB", "020F 0200'"},
    {"ORI R3,>100", "0263 0100"},
    {"ORI R15,TAB", "026F 0200'"},
    {"LIMI >8300", "0300 8300"},
    {"LIMI TAB+4", "0300 0204'"},
    {"LWPI >8300", "02E0 8300"},
    {"LWPI TAB+4", "02E0 0204'"},
    {"LST R0", "0080"},
    {"LST R5", "0085"},
    {"LST R15", "008F"},
    {"LWP R0", "0090"},
    {"LWP R5", "0095"},
    {"LWP R15", "009F"},
    {"STST R0", "02C0"},
    {"STST R5", "02C5"},
    {"STST R15", "02CF"},
    {"STWP R0", "02A0"},
    {"STWP R5", "02A5"},
    {"STWP R15", "02AF"},
    {"SBO 0", "1D00"},
    {"SBO 127", "1D7F"},
    {"SBO -1", "1DFF"},
    {"SBO -128", "1D80"},
    {"SBO >7F", "1D7F"},
    {"SBZ 0", "1E00"},
    {"SBZ 127", "1E7F"},
    {"SBZ -1", "1EFF"},
    {"SBZ -128", "1E80"},
    {"SBZ >7F", "1E7F"},
    {"TB 0", "1F00"},
    {"TB 127", "1F7F"},
    {"TB -1", "1FFF"},
    {"TB -128", "1F80"},
    {"TB >7F", "1F7F"},
    {"JEQ $+10", "1304"},
    {"JEQ $-4", "13FD"},
    {"JGT $+10", "1504"},
    {"JGT $-4", "15FD"},
    {"JH $+10", "1B04"},
    {"JH $-4", "1BFD"},
    {"JHE $+10", "1404"},
    {"JHE $-4", "14FD"},
    {"JL $+10", "1A04"},
    {"JL $-4", "1AFD"},
    {"JLE $+10", "1204"},
    {"JLE $-4", "12FD"},
    {"JLT $+10", "1104"},
    {"JLT $-4", "11FD"},
    {"JMP $+10", "1004"},
    {"JMP $-4", "10FD"},
    {"JNC $+10", "1704"},
    {"JNC $-4", "17FD"},
    {"JNE $+10", "1604"},
    {"JNE $-4", "16FD"},
    {"JNO $+10", "1904"},
    {"JNO $-4", "19FD"},
    {"JOC $+10", "1804"},
    {"JOC $-4", "18FD"},
    {"JOP $+10", "1C04"},
    {"JOP $-4", "1CFD"},
    {"SPIN", "10FF"},
    {"NOP", "1000"},
    {"RT", "045B"},
};
// clang-format on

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
        h.define("PORT", 0x0040, sym_defined | sym_has_value);
        h.define("DATA", 0x0300, sym_defined | sym_has_value | sym_relocatable);
    }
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

TEST_F(EncodeTable, WorkedExamples) {
    for (const encoding_case& c : worked_examples) check(c);
}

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

TEST_F(EncodeErrors, FlagsAndRemainingCode) {
    h.define("EXT", 0, sym_defined | sym_external_reference);
    for (const error_case& c : operand_errors) {
        h.assemble(c.source);
        EXPECT_EQ(h.code_text(), c.code) << c.source;
        EXPECT_EQ(h.flag_letters(), c.flags) << c.source;
    }
}

TEST_F(EncodeErrors, JumpInAbsoluteCode) {
    h.run.loc.relocatable = false;
    h.assemble("JMP >0120");
    EXPECT_EQ(h.code_text(), "100F");
    EXPECT_EQ(h.flag_letters(), "");
    h.assemble("JMP TAB");
    EXPECT_EQ(h.code_text(), "1000");
    EXPECT_EQ(h.flag_letters(), "T");
}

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
    EXPECT_EQ(h.code_text(), "  00 C081");
    EXPECT_EQ(h.run.code.words[0], 0xAA00);
    EXPECT_EQ(h.run.loc.counter, 0x0104);
    // A label on the line would move with it; here the line's label is set afterwards, so
    // check the move on a second odd line.
    h.start("", 0x0200);
    emit_byte(h.run, 0x55);
    h.run.loc.counter = 0x0201;
    start_line(h.run);
    h.run.line.label = &label;
    label.value = 0x0201;
    std::snprintf(h.run.line.text, sizeof h.run.line.text, " R3");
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
    const expected_line expected[] = {
        {no_loc, "", ""},           {0x0000, "0000", ""},       {0x0002, "0201 0000'", ""},
        {0x0200, "", ""},           {0x0200, "C0E2 0004'", ""}, {0x0204, "1000", "R"},
        {0x0206, "1F02", "T"},      {0x0208, "0200", "T"},      {0x020A, "", "CT"},
        {0x020A, "", ""},           {0x020A, "04C2", "T"},      {0x0006, "", ""},
        {0x0006, "0202 0006'", ""}, {0x000A, "020A 0008'", ""},
    };
    program_result r = run_program(source);
    expect_lines(r.lines, expected);
    EXPECT_EQ(r.symbols["EXT"].value, 0x000C);
    EXPECT_NE(r.symbols["EXT"].flags & sym_relocatable, 0);
}

class recording_far_jumps : public far_jump_sink {
  public:
    void assemble_jump(assembler_run& run, uint16_t opcode) override {
        opcodes.push_back(opcode);
        code_words_seen = run.code.word_count;
    }
    std::vector<uint16_t> opcodes;
    int code_words_seen = -1;
};

TEST(EncodeFarJumps, WithOptionJJumpsGoToTheFarJumpLogic) {
    recording_far_jumps far;
    silent_console console;
    assembler_run run{console, output_sinks{nullptr, nullptr, &far}, run_environment{}};
    run.symbols.create(100);
    run.symbols.predefine_registers(false);
    run.pass = 2;
    run.opts.far_jumps = true;
    run.loc.counter = 0x0100;
    start_line(run);
    std::snprintf(run.line.text, sizeof run.line.text, " $+400");
    rewind_line(run);
    next_char(run);
    encode_instruction(run, 0x1600, 2);
    EXPECT_EQ(far.opcodes, std::vector<uint16_t>{0x1600});
    EXPECT_EQ(far.code_words_seen, 0);  // nothing emitted before the hand-over
    EXPECT_EQ(run.code.word_count, 0);
    // Other formats are not affected by the option.
    rewind_line(run);
    std::snprintf(run.line.text, sizeof run.line.text, " R1");
    next_char(run);
    encode_instruction(run, 0x04C0, 6);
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
    const program_line expected[] = {
        {0x0000, "CCE2 000E'", ""}, {0x0004, "10FF", ""},  {0x0006, "16FC", ""},
        {0x0008, "1001", ""},       {0x000A, "1DC8", "R"}, {0x000C, "045B", ""},
        {0x000E, "045B", ""},
    };
    std::vector<assembled_line> lines = assemble_program(source);
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].location, expected[i].location) << lines[i].source;
        EXPECT_EQ(lines[i].code, expected[i].code) << lines[i].source;
        EXPECT_EQ(lines[i].flags, expected[i].flags) << lines[i].source;
    }
}

}  // namespace
}  // namespace kestrel
