/*
 * Runs the expression evaluator on short source texts and compares its returned value with the
 * state it leaves in the run: the stored value, relocation, external, last term's flags, error
 * flags and current character. Each case builds a line_fixture, enters the symbols it needs,
 * places the text with start_at or set_line, and then evaluates. That order matters because
 * evaluating an unknown name enters it in the symbol table and marks it referenced. Tables cover
 * the syntax and arithmetic, while separate tests follow one symbol record or one fixture through
 * several evaluations.
 */
#include "kestrel/core/expression.h"

#include <gtest/gtest.h>

#include "kestrel/core/error_flags.h"
#include "kestrel/core/tests/test_support.h"

namespace kestrel {
namespace {

using testing::line_fixture;

// One row of the general table. Values are 16-bit two's complement, so -5 is written 0xFFFB. The
// flags are compared for equality, so an extra flag fails the row just as a missing one does. A
// stops_at of 0 means the text was used up.
struct expression_case {
    const char* text;
    bool mdex;
    uint16_t value;
    bool relocatable;
    uint16_t flags;
    char stops_at;  // the current character after the evaluation
};

// LAB, LAB1, LAB2 are relocatable labels at 0x0100, 0x0104, 0x0110; ABS is 0x0020 absolute;
// MINUS1 is -1; the line is at location 0x0200 in relocatable code.
void define_symbols(assembler_run& run) {
    // MINUS1 and ABS are entered without the relocatable bit, which lets the rows mix both kinds:
    // ABS+LAB is 0x0020 + 0x0100 = 0x0120 and stays relocatable, while LAB2-LAB1 is 0x000C and
    // absolute.
    const uint16_t reloc = sym_defined | sym_has_value | sym_relocatable;
    run.symbols.predefine_registers(false);
    run.symbols.find_or_enter("MINUS1", 0xFFFF, sym_defined | sym_has_value);
    run.symbols.find_or_enter("LAB", 0x0100, reloc);
    run.symbols.find_or_enter("LAB1", 0x0104, reloc);
    run.symbols.find_or_enter("LAB2", 0x0110, reloc);
    run.symbols.find_or_enter("ABS", 0x0020, sym_defined | sym_has_value);
    // PRINT is defined but lacks sym_has_value, so it cannot serve as a term: PRINT+1 gives 1 with
    // flag_term, and 0x2D46 does not enter the sum.
    run.symbols.find_or_enter("PRINT", 0x2D46, sym_defined | sym_xop_name);
    // Counter and line location agree here, so "$" is 0x0200 whichever of the two is read. With
    // the relocatable flag set below, "$" is relocatable and "$-LAB" is an absolute 0x0100.
    run.loc.counter = 0x0200;
    run.loc.line_location = 0x0200;
    run.loc.relocatable = true;
}

TEST(Expression, Cases) {
    // Operators apply strictly left to right: 2+3*4 is 5*4 = 20. Results wrap to 16 bits, so
    // 300*300 = 90000 becomes 24464, and division is signed and truncates toward zero, so -7/2 is
    // -3 (0xFFFD). After a missing or bad operand the value so far is kept: "1- 2" gives 1 with
    // flag_term and stops at the blank. "R2+" is no such error, because a "+" before the end, a
    // comma or a blank is left unread for the caller.
    const expression_case cases[] = {
        {"2+3*4", false, 20, false, 0, 0},
        {"10-2-3", false, 5, false, 0, 0},
        {"-5", false, 0xFFFB, false, 0, 0},
        {"+7", false, 7, false, 0, 0},
        {">FF", false, 255, false, 0, 0},
        {">ff", false, 255, false, 0, 0},
        {"#10", false, 16, false, 0, 0},
        {"%10", false, 10, false, 0, 0},
        {"010", true, 16, false, 0, 0},
        {"10", true, 10, false, 0, 0},
        {"010", false, 10, false, 0, 0},
        {"%010", true, 16, false, 0, 0},
        {"%010", false, 10, false, 0, 0},
        {"'A'", false, 0x0041, false, 0, 0},
        {"'AB'", false, 0x4142, false, 0, 0},
        {"''", false, 0, false, flag_syntax, 0},
        {"'ABC'", false, 0x4142, false, flag_syntax, 'C'},
        {"'A", false, 0x0041, false, flag_syntax, 0},
        {"-'A'", false, 0xFFBF, false, 0, 0},
        {"'A'+1", false, 0x0042, false, 0, 0},
        {"'AB'C", false, 0x4142, false, 0, 'C'},
        {"'A''", false, 0x0041, false, 0, '\''},
        {"-5+1", false, 0xFFFC, false, 0, 0},
        {">10(R1)", false, 16, false, 0, '('},
        {"-", false, 0, false, flag_term, 0},
        {"12AB", false, 12, false, 0, 'A'},
        {">FF.*>0F", false, 0x0F, false, 0, 0},
        {"1.+2", false, 3, false, 0, 0},
        {"5.^1", false, 4, false, 0, 0},
        {".-0", false, 0xFFFF, false, 0, 0},
        {".-1+1", false, 0xFFFF, false, 0, 0},
        {"7/2", false, 3, false, 0, 0},
        {"-7/2", false, 0xFFFD, false, 0, 0},
        {">8000/MINUS1", false, 0x8000, false, 0, 0},
        {"-7/MINUS1", false, 7, false, 0, 0},
        {"5/0", false, 0, false, flag_range, 0},
        {"300*300", false, static_cast<uint16_t>(90000), false, 0, 0},
        {">FFFF+2", false, 1, false, 0, 0},
        {"99999", false, static_cast<uint16_t>(99999), false, 0, 0},
        {">", false, 0, false, 0, 0},
        {"LAB+2", false, 0x0102, true, 0, 0},
        {"LAB2-LAB1", false, 0x000C, false, 0, 0},
        {"LAB1+LAB2", false, 0x0214, false, 0, 0},
        {"LAB*2", false, 0x0200, false, 0, 0},
        {"ABS+LAB", false, 0x0120, true, 0, 0},
        {"$", false, 0x0200, true, 0, 0},
        {"$-LAB", false, 0x0100, false, 0, 0},
        {"lab", false, 0x0100, true, 0, 0},
        {"R2+", false, 2, false, 0, '+'},
        {"R2+,R3", false, 2, false, 0, '+'},
        {"R2+ R3", false, 2, false, 0, '+'},
        {"1,2", false, 1, false, 0, ','},
        {"1 comment", false, 1, false, 0, ' '},
        {"4.X", false, 4, false, 0, 'X'},
        {"4./2", false, 4, false, flag_term, 0},
        {"4.-1", false, 4, false, flag_term, 0},
        {".5", false, 0, false, flag_term, '.'},
        {"(1)", false, 0, false, flag_term, '('},
        {"1+(2)", false, 1, false, flag_term, '('},
        {"1- 2", false, 1, false, flag_term, ' '},
        {"", false, 0, false, flag_term, 0},
        {"PRINT+1", false, 1, false, flag_term, 0},
        {"NEVER+1", false, 1, false, flag_undefined, 0},
        {"TOOLONGNAME", false, 0, false, flag_term | flag_label, 'G'},
    };
    for (const expression_case& c : cases) {
        // A new fixture per row keeps symbols and flags from leaking between rows; NEVER+1, for
        // one, adds a record to its table. The options must be complete before the fixture is
        // constructed from them.
        options opts;
        opts.mdex = c.mdex;
        line_fixture f(2000, opts);
        define_symbols(f.run);
        f.start_at(c.text);
        // Evaluated once and kept, because evaluation moves the current character; a second call
        // inside the checks would start where the first one stopped.
        uint16_t value = eval_expr(f.run);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(f.run.expr.value, c.value) << c.text;
        EXPECT_EQ(f.run.expr.relocatable, c.relocatable) << c.text;
        EXPECT_EQ(f.run.line.error_flags, c.flags) << c.text;
        EXPECT_EQ(f.run.line.ch, static_cast<uint16_t>(c.stops_at)) << c.text;
    }
}

// An undefined name counts as 0, so FWD+2 is 2. Its new record carries sym_referenced alone,
// without sym_defined, and the use is also reported to the listing.
TEST(Expression, UndefinedSymbolIsEnteredAndMarked) {
    line_fixture f;
    f.start_at("FWD+2");
    EXPECT_EQ(eval_expr(f.run), 2);
    EXPECT_TRUE(f.run.line.undefined_used);
    symbol_record* fwd = f.run.symbols.find("FWD");
    ASSERT_NE(fwd, nullptr);
    EXPECT_EQ(fwd->flags, sym_referenced);
    EXPECT_EQ(fwd->value, 0);
    ASSERT_EQ(f.listing.references.size(), 1u);
    EXPECT_EQ(f.listing.references[0], "FWD");
}

// One fixture serves the whole test, so each evaluation must replace what the one before it left
// in expr. The flags include sym_referenced because the use is marked before they are taken.
TEST(Expression, LastTermFlags) {
    line_fixture f;
    f.run.symbols.predefine_registers(false);
    f.run.symbols.find_or_enter("ENTRY", 4, sym_defined | sym_external_definition);
    f.start_at("ENTRY");
    eval_expr(f.run);
    EXPECT_EQ(f.run.expr.last_term_flags, sym_defined | sym_external_definition | sym_referenced);
    f.start_at("ENTRY+1");
    eval_expr(f.run);
    EXPECT_EQ(f.run.expr.last_term_flags, 0);
    f.start_at("R3");
    eval_expr(f.run);
    // The two entries are the two uses of ENTRY, so repeated uses of one symbol are recorded
    // separately.
    EXPECT_EQ(f.listing.references.size(), 2u);  // registers are not counted as references
    // A lone constant after an external leaves nothing of it.
    f.run.symbols.find_or_enter("EXT", 0, sym_defined | sym_external_reference);
    f.start_at("EXT");
    eval_expr(f.run);
    // Proves that an external was really recorded; otherwise the null check after the constant
    // could pass without anything having been cleared.
    ASSERT_NE(f.run.expr.external, nullptr);
    f.start_at("-'A'");
    eval_expr(f.run);
    EXPECT_EQ(f.run.expr.last_term_flags, 0);
    EXPECT_EQ(f.run.expr.external, nullptr);
}

// An external's value is its chain head, the previous reference: absolute 0 at the end of the
// chain, else relocatable exactly when that reference stands in relocatable code (not when the
// code being assembled is). Evaluating it moves nothing; the word that holds it does.
TEST(Expression, AnExternalGivesItsChainHeadWithTheHeadsRelocation) {
    line_fixture f;
    symbol_record* ext =
        f.run.symbols.find_or_enter("EXT", 0, sym_external_reference | sym_defined);
    // The code is relocatable but the record is not, so the false result below shows that
    // relocation comes from the record. The second half reverses both settings.
    f.run.loc.relocatable = true;
    f.run.loc.counter = 0x0102;
    f.start_at("EXT");
    EXPECT_EQ(eval_expr(f.run), 0);  // first reference ends the chain
    EXPECT_TRUE(f.run.line.external_used);
    EXPECT_FALSE(f.run.expr.relocatable);
    EXPECT_EQ(f.run.expr.external, ext);
    EXPECT_EQ(ext->value, 0);

    // The test moves the chain head itself, as if a word at 0x0108 had held the previous
    // reference, because evaluation leaves the record's value alone.
    ext->value = 0x0108;
    ext->flags |= sym_relocatable;
    f.run.loc.relocatable = false;
    f.run.loc.counter = 0x0300;
    f.start_at("EXT");
    EXPECT_EQ(eval_expr(f.run), 0x0108);
    EXPECT_TRUE(f.run.expr.relocatable);
    EXPECT_EQ(ext->value, 0x0108);
    EXPECT_TRUE(ext->has(sym_relocatable));

    f.start_at("5");
    eval_expr(f.run);
    EXPECT_EQ(f.run.expr.external, nullptr);
}

struct register_case {
    const char* text;
    uint16_t value;
    uint16_t flags;
};

TEST(Expression, RegisterFields) {
    // A register field keeps the low four bits of an out-of-range value: 16 gives 0 and -1 gives
    // 15, both with flag_range. An external definition is refused alone but accepted in ENTRY+1,
    // which is 5, and LAB-LAB is accepted because the relocation cancels. An external reference is
    // refused even with a constant added.
    const register_case cases[] = {
        {"R15", 15, 0},
        {"3", 3, 0},
        {"16", 0, flag_range},
        {"-1", 15, flag_range},
        {"LAB", 0, flag_type},
        {"ENTRY", 4, flag_type},
        {"LAB-LAB", 0, 0},
        {"ENTRY+1", 5, 0},
        // an external reference could never be filled in a register field
        {"EXT", 0, flag_type},
        {"EXT+1", 1, flag_type},
    };
    for (const register_case& c : cases) {
        line_fixture f;
        f.run.symbols.predefine_registers(false);
        f.run.symbols.find_or_enter("LAB", 0x10, sym_defined | sym_relocatable);
        f.run.symbols.find_or_enter("ENTRY", 4, sym_defined | sym_external_definition);
        f.run.symbols.find_or_enter("EXT", 0, sym_defined | sym_external_reference);
        f.set_line(c.text);
        EXPECT_EQ(eval_register_next(f.run), c.value) << c.text;
        EXPECT_EQ(f.run.line.error_flags, c.flags) << c.text;
    }
}

struct register_name_case {
    const char* text;
    uint16_t value;
    uint16_t flags;
    char stops_at;
};

// Register names are taken from the predefined records without a symbol lookup, and a field
// that is only a register name is evaluated on a short path: the results are those of the
// general evaluation, for the names that are registers and for those that only look alike.
TEST(Expression, RegisterNamesInRegisterFields) {
    // R16, R05, R1_ and R1$ must miss the register records and end as undefined names with value
    // 0. Where an operator follows, the range check applies to the final result: R5*3 is 15 and
    // fits, while R5*4 is 20, which keeps 4 and sets flag_range.
    const register_name_case cases[] = {
        {"R0", 0, 0, 0},
        {"R9,R1", 9, 0, ','},
        {"R10", 10, 0, 0},
        {"R15)", 15, 0, ')'},
        {"R5 X", 5, 0, ' '},
        {"r7", 7, 0, 0},  // folded to R7
        {"R16", 0, flag_undefined, 0},
        {"R05", 0, flag_undefined, 0},
        {"R1_", 0, flag_undefined, 0},
        {"R1$", 0, flag_undefined, 0},
        {"R5+1", 6, 0, 0},
        {"R5+,", 5, 0, '+'},  // "+" before "," ends the expression (as in *R5+,R6)
        {"R5-R5", 0, 0, 0},
        {"R5*3", 15, 0, 0},
        {"R5*4", 4, flag_range, 0},
        {"R5.+8", 13, 0, 0},
        {"R5.", 5, 0, 0},  // the point is consumed
        {"R5+R6", 11, 0, 0},
    };
    for (const register_name_case& c : cases) {
        line_fixture f;
        f.run.symbols.predefine_registers(false);
        f.set_line(c.text);
        EXPECT_EQ(eval_register_next(f.run), c.value) << c.text;
        EXPECT_EQ(f.run.line.error_flags, c.flags) << c.text;
        EXPECT_EQ(f.run.line.ch, static_cast<uint16_t>(c.stops_at)) << c.text;
        EXPECT_FALSE(f.run.expr.relocatable) << c.text;
        EXPECT_EQ(f.run.expr.external, nullptr) << c.text;
    }
}

// A register record is used as it stands: referenced by the use, its value and flags as they
// are now; without predefined registers R5 is an ordinary (here undefined) name; with C the
// lower-case names have records of their own.
TEST(Expression, RegisterRecordsAsTheyStand) {
    {
        line_fixture f;
        f.run.symbols.predefine_registers(false);
        symbol_record* r5 = f.run.symbols.find("R5");
        f.set_line("R5");
        EXPECT_EQ(eval_register_next(f.run), 5);
        EXPECT_EQ(r5->flags, sym_defined | sym_predefined | sym_referenced);
        EXPECT_EQ(f.run.expr.last_term_flags, r5->flags);
        // Writing through the pointer changes the live record, so the next use must see 20 and
        // reduce it to 4. A value worked out from the digits of the name would still give 5.
        r5->value = 20;
        f.set_line("R5");
        EXPECT_EQ(eval_register_next(f.run), 4);
        EXPECT_EQ(f.run.line.error_flags, flag_range);
        // The value is still 20, yet flag_type alone is expected: a relocatable operand is refused
        // without a range error on top.
        r5->flags |= sym_relocatable;
        f.set_line("R5");
        eval_register_next(f.run);
        EXPECT_EQ(f.run.line.error_flags, flag_type);
    }
    {
        line_fixture f;
        f.set_line("R5");
        EXPECT_EQ(eval_register_next(f.run), 0);
        EXPECT_EQ(f.run.line.error_flags, flag_undefined);
        ASSERT_NE(f.run.symbols.find("R5"), nullptr);
        EXPECT_EQ(f.run.symbols.find("R5")->flags, sym_referenced);
    }
    {
        options opts;
        opts.case_sensitive = true;
        line_fixture f(2000, opts);
        // Passing true enters r7 beside R7, and the checks below show that using one leaves the
        // other unreferenced.
        f.run.symbols.predefine_registers(true);
        f.set_line("r7");
        EXPECT_EQ(eval_register_next(f.run), 7);
        EXPECT_TRUE(f.run.symbols.find("r7")->has(sym_referenced));
        EXPECT_FALSE(f.run.symbols.find("R7")->has(sym_referenced));
    }
}

// An external is a conflict in a defining expression even when a constant is added to it. The
// clean result for 4+1 also shows that the flag does not carry over to the next line.
TEST(Expression, DefiningExpressionRefusesExternals) {
    line_fixture f;
    f.run.symbols.find_or_enter("EXT", 0, sym_external_reference | sym_defined);
    f.set_line("EXT+1");
    eval_defining(f.run);
    EXPECT_EQ(f.run.line.error_flags, flag_conflict);
    f.set_line("4+1");
    EXPECT_EQ(eval_defining(f.run), 5);
    EXPECT_EQ(f.run.line.error_flags, 0);
}

}  // namespace
}  // namespace kestrel
