#include "kestrel/output/far_jump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrel/core/error_flags.h"
#include "kestrel/core/fatal_error.h"
#include "kestrel/core/statement.h"
#include "kestrel/output/tests/run_fixture.h"

namespace kestrel {
namespace {

using testing::run_fixture;

std::vector<uint16_t> line_words(const assembler_run& run) {
    return std::vector<uint16_t>(run.code.words, run.code.words + run.code.word_count);
}

TEST(FarJump, SequencesGuardTheBranchWithTheOppositeCondition) {
    const struct {
        const char* name;
        uint16_t opcode;
        std::vector<uint16_t> words;
    } cases[] = {
        {"JMP", 0x1000, {0x0460, 0x1234}},
        {"JLT", 0x1100, {0x1503, 0x1302, 0x0460, 0x1234}},
        {"JLE", 0x1200, {0x1B02, 0x0460, 0x1234}},
        {"JEQ", 0x1300, {0x1602, 0x0460, 0x1234}},
        {"JHE", 0x1400, {0x1A02, 0x0460, 0x1234}},
        {"JGT", 0x1500, {0x1103, 0x1302, 0x0460, 0x1234}},
        {"JNE", 0x1600, {0x1302, 0x0460, 0x1234}},
        {"JNC", 0x1700, {0x1802, 0x0460, 0x1234}},
        {"JOC", 0x1800, {0x1702, 0x0460, 0x1234}},
        {"JNO", 0x1900, {0x1901, 0x1002, 0x0460, 0x1234}},
        {"JL", 0x1A00, {0x1402, 0x0460, 0x1234}},
        {"JH", 0x1B00, {0x1202, 0x0460, 0x1234}},
        {"JOP", 0x1C00, {0x1C01, 0x1002, 0x0460, 0x1234}},
    };
    for (const auto& c : cases) {
        run_fixture f;
        f.run.pass = 1;
        start_line(f.run);
        gen_far_jump(f.run, c.opcode, 0x1234, true);
        EXPECT_EQ(line_words(f.run), c.words) << c.name;
        const int last = f.run.code.word_count - 1;
        for (int i = 0; i < last; ++i) EXPECT_FALSE(f.run.code.relocatable[i]) << c.name;
        EXPECT_TRUE(f.run.code.relocatable[last]) << c.name << ": the address keeps its mark";
        EXPECT_EQ(f.run.loc.counter, 2 * c.words.size()) << c.name;
    }
}

TEST(FarJump, UnknownJumpOpcodeEndsTheRun) {
    run_fixture f;
    f.run.pass = 1;
    try {
        gen_far_jump(f.run, 0x1D00, 0, false);
        FAIL() << "no fatal error";
    } catch (const fatal_error& e) {
        EXPECT_STREQ(e.what(), "Internal error in gen_far_jump");
    }
}

// A jump line of the source: "JMP <target>" assembled at `location`.
struct jump_line {
    run_fixture f;
    far_jump_output far_jumps;

    jump_line() {
        f.run.opts.far_jumps = true;
        f.run.out.far_jumps = &far_jumps;
        f.run.pass = 2;
        f.run.loc.relocatable = false;
    }

    // `label_flags`: flags the line's label put on it before the jump is assembled.
    std::vector<uint16_t> assemble(const char* target, uint16_t location, uint32_t position,
                                   uint16_t label_flags = 0) {
        start_line(f.run);
        f.run.line.error_flags = label_flags;
        f.run.loc.counter = location;
        f.run.loc.line_location = location;
        f.run.line.position = position;
        f.run.line.set_text(" JMP " + std::string(target));
        f.run.line.pos = 4;  // the blank before the operand
        f.run.line.ch = ' ';
        far_jumps.assemble_jump(f.run, 0x1000);
        return line_words(f.run);
    }
};

TEST(FarJump, OutOfRangeLineIsRememberedAndAssembledAsSequence) {
    jump_line j;
    EXPECT_EQ(j.assemble(">0200", 0x0000, 7), (std::vector<uint16_t>{0x0460, 0x0200}));
    EXPECT_TRUE(j.f.run.far_jumps.new_far_jump);
    EXPECT_EQ(j.f.run.far_jumps.positions, std::vector<uint32_t>{7});
    EXPECT_TRUE(j.f.run.line.error_flags & flag_far_jump);
    // The line stays a sequence in later passes, even when its target comes in range.
    j.f.run.far_jumps.new_far_jump = false;
    EXPECT_EQ(j.assemble(">0010", 0x0000, 7), (std::vector<uint16_t>{0x0460, 0x0010}));
    EXPECT_FALSE(j.f.run.far_jumps.new_far_jump);
}

TEST(FarJump, InRangeJumpsStayShort) {
    const struct {
        const char* target;
        uint16_t location;
        uint16_t word;
    } cases[] = {
        {">0100", 0x0100, 0x10FF},  // JMP $
        {">0102", 0x0100, 0x1000},  // the next word
        {">0200", 0x0100, 0x107F},  // farthest forward
        {">0002", 0x0100, 0x1080},  // farthest backward
    };
    for (const auto& c : cases) {
        jump_line j;
        EXPECT_EQ(j.assemble(c.target, c.location, 1), std::vector<uint16_t>{c.word}) << c.target;
        EXPECT_TRUE(j.f.run.far_jumps.positions.empty()) << c.target;
        EXPECT_EQ(j.f.run.line.error_flags, 0) << c.target;
    }
}

TEST(FarJump, TypeErrorGivesAPlainJumpWithoutDisplacement) {
    jump_line j;
    j.f.run.loc.relocatable = true;  // relocatable code, absolute target
    EXPECT_EQ(j.assemble(">0400", 0x0000, 3), std::vector<uint16_t>{0x1000});
    EXPECT_TRUE(j.f.run.line.error_flags & flag_type);
    EXPECT_TRUE(j.f.run.far_jumps.positions.empty());
}

// A label defined twice is marked only from pass 2 on. A line that pass 1 entered as a far jump
// keeps its sequence under that mark, so that it has the same size in every pass; a jump that is
// not in the table still gets the plain jump without displacement.
TEST(FarJump, MultiplyDefinedLabelKeepsTheSizeOfTheLine) {
    jump_line j;
    j.f.run.far_jumps.positions.push_back(7);
    EXPECT_EQ(j.assemble(">0400", 0x0000, 7, flag_multiple),
              (std::vector<uint16_t>{0x0460, 0x0400}));
    EXPECT_EQ(j.f.run.line.error_flags, flag_multiple | flag_far_jump);
    EXPECT_EQ(j.assemble(">0400", 0x0000, 9, flag_multiple), std::vector<uint16_t>{0x1000});
    EXPECT_EQ(j.f.run.line.error_flags, flag_multiple);
    EXPECT_EQ(j.f.run.far_jumps.positions, std::vector<uint32_t>{7});
}

TEST(FarJump, TableHoldsAtMostOneThousandLines) {
    jump_line j;
    for (uint32_t p = 0; p < max_far_jumps; ++p) j.f.run.far_jumps.positions.push_back(p * 2);
    try {
        j.assemble(">0400", 0x0000, 1);
        FAIL() << "no fatal error";
    } catch (const fatal_error& e) {
        EXPECT_STREQ(e.what(), "Too many jumps to fix up");
    }
}

}  // namespace
}  // namespace kestrel
