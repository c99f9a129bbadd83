/*
 * Checks the lookup of operation names from three sides: properties that every table entry must
 * hold, short lists of names with codes worked out by hand, and a comparison with a plain linear
 * search. Table entries carry either a directive code or an instruction code from which a format
 * and an opcode can be taken, while pseudo-instructions live outside the table and are marked in
 * the match. The last test builds its names from the table itself, so a new table entry is covered
 * without an edit here; a new pseudo-instruction has to be added to the local list as well.
 */
#include "kestrel/core/operation_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace kestrel {
namespace {

// Strict order also rules out duplicates, since two equal neighbours fail the comparison. The loop
// starts at 1 because each step looks back one entry.
TEST(OperationTable, NamesAreStrictlyAscending) {
    auto table = operation_table();
    for (size_t i = 1; i < table.size(); ++i) {
        EXPECT_LT(table[i - 1].name, table[i].name) << "at entry " << i;
    }
}

// The pseudo check makes sure that no pseudo-instruction hides a table entry of the same name.
TEST(OperationTable, EveryEntryIsFoundByItsOwnName) {
    for (const operation_entry& e : operation_table()) {
        auto match = find_operation(e.name);
        ASSERT_NE(match, nullptr) << e.name;
        EXPECT_EQ(match->code, e.code) << e.name;
        EXPECT_FALSE(match->pseudo) << e.name;
    }
}

TEST(OperationTable, InstructionCodesCarryAFormatFromOneToTwelve) {
    for (const operation_entry& e : operation_table()) {
        // Directive codes hold a directive number rather than a format, so they are left out of
        // the range check.
        if (is_directive(e.code)) continue;
        int format = instruction_format(e.code);
        EXPECT_GE(format, 1) << e.name;
        EXPECT_LE(format, 12) << e.name;
    }
}

// The XOP test below uses this type too, with the XOP number in place of a directive number.
struct directive_case {
    const char* name;
    int number;
};

TEST(OperationTable, DirectiveNumbers) {
    // The full code is 0xF100 plus the number, so PUSH with 32 must give 0xF120. Some names share
    // a number and so one directive: ASMEND and ENDC, ASMIF and IFC, PSHR and PUSH, POP and POPR.
    const directive_case cases[] = {
        {"SET", 0},      {"AORG", 1},   {"BYTE", 2},  {"DATA", 3},    {"DEF", 4},   {"DXOP", 5},
        {"END", 6},      {"ASMEND", 7}, {"ENDC", 7},  {"EQU", 8},     {"IDT", 9},   {"ASMIF", 10},
        {"IFC", 10},     {"REF", 11},   {"RORG", 12}, {"TEXT", 13},   {"TITL", 14}, {"BSS", 15},
        {"DREG", 16},    {"EVEN", 17},  {"PAGE", 18}, {"UDEF", 19},   {"MASK", 20}, {"COPY", 21},
        {"TUN", 22},     {"BUN", 23},   {"DUN", 24},  {"OPTION", 25}, {"LIST", 26}, {"UNL", 27},
        {"ASMELSE", 28}, {"DSTK", 29},  {"ISTK", 30}, {"POPJ", 31},   {"PSHR", 32}, {"PUSH", 32},
        {"POP", 33},     {"POPR", 33},
    };
    for (const directive_case& c : cases) {
        auto match = find_operation(c.name);
        ASSERT_NE(match, nullptr) << c.name;
        EXPECT_EQ(match->code, 0xF100 + c.number) << c.name;
        EXPECT_TRUE(is_directive(match->code)) << c.name;
        EXPECT_EQ(static_cast<int>(directive_of(match->code)), c.number) << c.name;
    }
}

TEST(OperationTable, FixedNumberXopsAreXopPlusSixtyFourTimesTheNumber) {
    const directive_case cases[] = {
        {"JSYS", 1},  {"FLOP", 2}, {"CMSG", 6},  {"TOUT", 7},  {"WNBL", 8}, {"RHXW", 9},
        {"WHXW", 10}, {"EKO", 11}, {"WRIT", 12}, {"READ", 13}, {"MSG", 14}, {"BKPT", 15},
    };
    for (const directive_case& c : cases) {
        auto match = find_operation(c.name);
        ASSERT_NE(match, nullptr) << c.name;
        // The number is added above the low six bits, which stay zero: JSYS with 1 gives 0x2C40
        // and BKPT with 15 gives 0x2FC0.
        EXPECT_EQ(instruction_opcode(match->code), 0x2C00 + 64 * c.number) << c.name;
        EXPECT_EQ(instruction_format(match->code), 6) << c.name;
    }
}

TEST(OperationTable, PseudoInstructionsComeAfterTheTable) {
    struct pseudo_case {
        const char* name;
        uint16_t word;
    };
    // For these the code of the match is compared as a whole word, without taking out a format or
    // opcode. The lower-case entry shows that case folding reaches the pseudo-instructions too.
    const pseudo_case cases[] = {{"SPIN", 0x10FF}, {"NOP", 0x1000}, {"RT", 0x045B}, {"rt", 0x045B}};
    for (const pseudo_case& c : cases) {
        auto match = find_operation(c.name);
        ASSERT_NE(match, nullptr) << c.name;
        EXPECT_TRUE(match->pseudo) << c.name;
        EXPECT_EQ(match->code, c.word) << c.name;
    }
}

TEST(OperationTable, LookupFoldsCaseAndRejectsUnknownNames) {
    ASSERT_NE(find_operation("mov"), nullptr);
    EXPECT_EQ(find_operation("mov")->code, 0xC001);
    EXPECT_EQ(find_operation("Aorg")->code, 0xF101);
    // Near misses of real names: MOVE and SPINX go on past one, MO stops short of one. The empty
    // name must give null as well.
    const char* unknown[] = {"", "MOVE", "MO", "AA", "ZZZZ", "XORB", "JMP1", "SPINX", "R0"};
    for (const char* name : unknown) EXPECT_EQ(find_operation(name), nullptr) << name;
}

// The lookup by name against a plain search of the table and the pseudo-instructions, over names
// near the real ones: each name, in lower case, cut by one character, grown by one, with a NUL
// inside, and every name of one or two letters.
const operation_entry pseudo_list[] = {{"SPIN", 0x10FF}, {"NOP", 0x1000}, {"RT", 0x045B}};

// The reference for the comparison: it folds only a to z, then tries the table before the
// pseudo-instructions. The flag in the result comes from the list that matched, not from the
// entry.
std::optional<operation_match> search_lists(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    for (const operation_entry& e : operation_table())
        if (e.name == folded) return operation_match{e.code, false};
    for (const operation_entry& e : pseudo_list)
        if (e.name == folded) return operation_match{e.code, true};
    return std::nullopt;
}

TEST(OperationTable, LookupAgreesWithAPlainSearchOfBothLists) {
    std::vector<std::string> names;
    auto near = [&names](std::string name) {
        names.push_back(name);
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(lower);
        // A name of one letter becomes the empty string here, so that can be among the names
        // looked up.
        names.push_back(name.substr(0, name.size() - 1));
        for (const char* more : {"A", "0", "$", "_", "AAAA"}) names.push_back(name + more);
        // The NUL is added as a string of length one, because appending a "\0" literal would add
        // nothing. The comparison in search_lists counts the NUL as a character, so a lookup that
        // ignored it or stopped at it would disagree.
        names.push_back(name + std::string(1, '\0'));
        names.push_back(std::string(1, '\0') + name);
    };
    for (const operation_entry& e : operation_table()) near(std::string(e.name));
    for (const operation_entry& e : pseudo_list) near(std::string(e.name));
    for (char a = 'A'; a <= 'Z'; ++a) {
        names.push_back(std::string(1, a));
        for (char b = 'A'; b <= 'Z'; ++b) names.push_back(std::string{a, b});
    }
    names.push_back(std::string(40, 'A'));
    for (const std::string& name : names) {
        auto expected = search_lists(name);
        auto found = find_operation(name);
        // Both sides must agree on whether the name exists before either result is read; names
        // that both reject are then skipped.
        ASSERT_EQ(found != nullptr, expected.has_value()) << name;
        if (!found) continue;
        EXPECT_EQ(found->code, expected->code) << name;
        EXPECT_EQ(found->pseudo, expected->pseudo) << name;
    }
}

}  // namespace
}  // namespace kestrel
