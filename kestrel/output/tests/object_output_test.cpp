/*
 * Tests how the object output turns assembled lines into object fields. Each test sets up run
 * state and symbols, calls start_pass, feeds lines through the fixture and ends with finish(),
 * which closes the module and parses the text written. Most then compare the fields, flattened
 * into one string, with the expected sequence. Location changes are made by setting the counter
 * and flags in the run directly, as no source is parsed here.
 */
#include "kestrel/output/object_output.h"

#include <gtest/gtest.h>

#include <string>

#include "kestrel/core/code_buffer.h"
#include "kestrel/core/fatal_error.h"
#include "kestrel/core/statement.h"
#include "kestrel/output/tests/object_checker.h"
#include "kestrel/output/tests/run_fixture.h"

namespace kestrel {
namespace {

using testing::check_text_object;
using testing::object_check;
using testing::run_fixture;

// Ties one object_output to the run of the base fixture. The run keeps a plain pointer to the
// member, so the two have to live together.
struct object_fixture : run_fixture {
    object_output object;

    object_fixture() { run.out.object = &object; }

    // One source line that emits the given bytes at the current location.
    void line_with_bytes(std::initializer_list<uint8_t> bytes) {
        start_line(run);
        for (uint8_t b : bytes) emit_byte(run, b);
        // An empty list emits nothing, so it runs start_line but never reaches line_code.
        if (run.code.bytes_emitted > 0) object.line_code(run);
    }

    void line_with_word(uint16_t word, bool relocatable) {
        start_line(run);
        // emit_word takes no relocation argument; the mark goes through run.expr and is set before
        // the word is emitted. The tests expect tag C for a marked word and B for a plain one.
        run.expr.relocatable = relocatable;
        emit_word(run, word);
        object.line_code(run);
    }

    // The end of the source: an even location, then the module end.
    object_check finish() {
        start_line(run);
        align_even(run);
        object.end_pass(run);
        return check_text_object(object_file.contents(), false);
    }

    // Gives each field as tag, four hex digits and name, followed by a blank. Names keep their
    // padding, so PROG shows four blanks of its own before the separator.
    std::string fields(const object_check& check) {
        std::string text;
        for (const auto& f : check.fields) {
            char field[32];
            snprintf(field, sizeof field, "%c%04X%s ", f.tag, f.word, f.name.c_str());
            text += field;
        }
        return text;
    }
};

TEST(ObjectOutput, DataWordModuleGivesProgramStartLoadAddressesAndData) {
    object_fixture f;
    f.run.program_length = 2;
    f.object.start_pass(f.run);
    f.line_with_word(0x1234, false);
    object_check check = f.finish();
    ASSERT_TRUE(check.ok) << check.problem;
    // The program length of 2 fills the start field. A0000 is where the code begins, and A0002 is
    // the location after the one word.
    EXPECT_EQ(f.fields(check), "00002PROG     A0000 B1234 A0002 ");
    // The first 35 characters end with the time, which leaves the program banner and the sequence
    // number out of the comparison.
    EXPECT_EQ(check.module_line.substr(0, 35), ":      PROG      03-05-95  14:07:09");
}

TEST(ObjectOutput, OddLoadAddressStartsAtTheEvenWordBelow) {
    object_fixture f;
    f.object.start_pass(f.run);
    // BSS 1 in relocatable code at 0 leaves the counter at 1 with a new load address due.
    f.run.loc.counter = 1;
    f.run.loc.load_address_pending = true;
    // The byte at odd address 1 becomes the low half of the word at 0, hence A0000 and B0005, and
    // the counter moves on to 2.
    f.line_with_bytes({5});
    EXPECT_EQ(f.run.loc.counter, 2);
    EXPECT_FALSE(f.run.code.first_word_carried) << "a word of this line, zero high byte";
    object_check check = f.finish();
    ASSERT_TRUE(check.ok) << check.problem;
    EXPECT_EQ(f.fields(check), "00000PROG     A0000 B0005 A0002 ");
}

TEST(ObjectOutput, OpenHalfWordIsCompletedByANewLoadAddress) {
    object_fixture f;
    f.object.start_pass(f.run);
    f.line_with_bytes({0x41});      // BYTE >41 at 0
    f.run.loc.relocatable = false;  // AORG >100
    f.run.loc.counter = 0x100;
    f.run.loc.load_address_pending = true;
    // The empty line lets start_line see the new location before any code is emitted there. The
    // open half word comes out as 4100, with a zero low byte, ahead of the address 90100. Tag 9
    // marks an absolute load address, A a relocatable one.
    f.line_with_bytes({});
    f.run.loc.line_location = 0x100;
    f.line_with_word(0xBEEF, false);
    object_check check = f.finish();
    ASSERT_TRUE(check.ok) << check.problem;
    EXPECT_EQ(f.fields(check), "00000PROG     A0000 B4100 90100 BBEEF 90102 ");
}

TEST(ObjectOutput, RelocatableWordsAndEntryPoint) {
    object_fixture f;
    f.object.start_pass(f.run);
    f.line_with_word(0x0200, false);
    f.line_with_word(0x0010, true);
    // The entry is set after the code lines and still appears, as field 10004 behind the last load
    // address.
    f.run.directives.entry_given = true;
    f.run.directives.entry_value = 0x0004;
    object_check check = f.finish();
    ASSERT_TRUE(check.ok) << check.problem;
    EXPECT_EQ(f.fields(check), "00000PROG     A0000 B0200 C0010 A0004 10004 ");
}

TEST(ObjectOutput, SymbolsFollowInNameOrderWithTheirTags) {
    object_fixture f;
    // The symbols are entered out of order to show the sorting, which goes by name and not by tag.
    // Names are cut to six characters, and LOCAL is left out because it is neither defined for nor
    // referenced from outside.
    f.symbol("ZETA", 0x0010, sym_defined | sym_external_definition | sym_relocatable);
    f.symbol("EXTERNAL", 0x0108, sym_defined | sym_external_reference | sym_relocatable);
    f.symbol("ABS", 0x8000, sym_defined | sym_external_definition);
    f.symbol("UNUSED", 0, sym_defined | sym_external_reference);
    f.symbol("LOCAL", 0x0002, sym_defined | sym_relocatable);
    f.object.start_pass(f.run);
    object_check check = f.finish();
    ASSERT_TRUE(check.ok) << check.problem;
    EXPECT_EQ(f.fields(check),
              "00000PROG     A0000 68000ABS    30108EXTERN 40000UNUSED 50010ZETA   ");
}

TEST(ObjectOutput, LocalSymbolsWithOptionS) {
    object_fixture f;
    f.run.opts.local_symbols = true;
    f.symbol("LOCAL", 0x0002, sym_defined | sym_relocatable);
    f.symbol("COUNT", 0x0005, sym_defined | sym_set);
    f.symbol("MISSING", 0, 0);
    f.symbol("PROG", 0, sym_defined | sym_module_name);
    f.symbol("PRINT", 0x2D46, sym_defined | sym_xop_name);
    f.object.start_pass(f.run);
    object_check check = f.finish();
    ASSERT_TRUE(check.ok) << check.problem;
    // G marks the relocatable local and H the others, including MISSING, which has no flags at all
    // and gets the value 0. The module name and the XOP name stay out even with the option on.
    EXPECT_EQ(f.fields(check), "00000PROG     A0000 H0005COUNT  G0002LOCAL  H0000MISSIN ");
}

TEST(ObjectOutput, SymbolBothDefinedAndReferencedEndsTheRun) {
    object_fixture f;
    f.symbol("BOTH", 0, sym_defined | sym_external_definition | sym_external_reference);
    f.object.start_pass(f.run);
    // Only finish() is inside the try, so the error has to come at the module end; one thrown by
    // start_pass would escape and fail the test.
    try {
        f.finish();
        FAIL() << "no fatal error";
    } catch (const fatal_error& e) {
        EXPECT_STREQ(e.what(), "invalid symbol flags");
    }
}

TEST(ObjectOutput, CompressedFormAndKTag) {
    const struct {
        bool binary;
        bool k_tag;
        char first;
    } cases[] = {{false, true, 'K'}, {true, true, 0x01}, {true, false, 0x01}};
    for (const auto& c : cases) {
        object_fixture f;
        f.run.opts.binary = c.binary;
        f.run.opts.k_tag = c.k_tag;
        f.object.start_pass(f.run);
        f.line_with_word(0x1234, false);
        // finish() parses as text, which doesn't suit the binary cases, so its result is dropped
        // and the contents are checked again below in the right form.
        f.finish();
        const std::string text = f.object_file.contents();
        EXPECT_EQ(text[0], c.first);
        object_check check =
            c.binary ? testing::check_compressed_object(text) : check_text_object(text, false);
        EXPECT_TRUE(check.ok) << check.problem;
    }
}

}  // namespace
}  // namespace kestrel
