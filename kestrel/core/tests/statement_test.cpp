/*
 * Checks how source lines turn into listed lines, error flags and symbols. Tests that call
 * assemble() run the whole driver on a scratch file and then look at what the recording listing
 * received. Tests that build a source_fixture call assemble_statement directly in a chosen pass,
 * so they can set run state such as the location counter or the conditional state by hand before
 * or between statements.
 */
#include "kestrel/core/statement.h"

#include <gtest/gtest.h>

#include <string>

#include "kestrel/core/driver.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/tests/test_support.h"

namespace kestrel {
namespace {

using testing::listed_symbol;
using testing::recording_console;
using testing::recording_listing;
using testing::scratch_dir;
using testing::source_fixture;

// Assembles source (both passes, in-process) and keeps what the listing received.
class StatementTest : public ::testing::Test {
  protected:
    // The driver is given the bare name S, so the scratch directory must be the current one for
    // S.ASM to be found.
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path);
    }
    // Runs before the fixture's members are destroyed, so the process has left the scratch
    // directory by the time dir goes away.
    void TearDown() override { std::filesystem::current_path(previous); }

    void assemble(const std::string& source, std::vector<std::string> options = {}) {
        dir.write("S.ASM", source);
        std::vector<std::string> args = {"S"};
        args.insert(args.end(), options.begin(), options.end());
        // A fresh listing drops the lines and symbols of an earlier call, so one test can assemble
        // several sources. Pointers from symbol() must not be kept across this.
        listing = recording_listing{};
        recording_console console;
        status = run_assembler(args, run_environment{}, console,
                               output_sinks{&listing, nullptr, nullptr});
    }
    // Lines count from 0 here; at() throws for a line that was not listed, which fails the test.
    uint16_t flags_of(std::size_t line) const { return listing.lines.at(line).flags; }
    const listed_symbol* symbol(const std::string& name) const {
        auto it = listing.symbols.find(name);
        return it == listing.symbols.end() ? nullptr : &it->second;
    }

    scratch_dir dir;
    std::filesystem::path previous;
    recording_listing listing;
    int status = -1;
};

// One source line without its line feed, and the exact flags expected: an extra flag fails the
// case as a missing one does.
struct line_case {
    const char* text;
    uint16_t flags;
    bool no_location;
};

TEST_F(StatementTest, LineKinds) {
    const line_case cases[] = {
        {"", 0, true},
        {"* MOV R1,R2", 0, true},
        {"; anything", 0, true},
        {".comment", 0, true},
        {"     ", 0, false},
        {" *X", flag_operation, false},
        {"LAB", 0, false},
        {"LAB    ", 0, false},
        {"LAB MOVE R1,R2", flag_operation, false},  // no such operation
        {"LAB .DATAX 1", flag_operation, false},
        {"LAB X+Y", flag_operation, false},
        {"LAB ABCDEFGHIJKLMNOPQRST", flag_operation, false},
        {"ABCDEFG", flag_label, false},
        {"ABCDEFGH MOV", flag_label | flag_operation, false},
        {"@LAB", flag_label | flag_operation, false},
        {"@", flag_label, false},
    };
    // Each case gets its own run: LAB begins several of them, and in one source the repeats would
    // add flag_multiple.
    for (const line_case& c : cases) {
        assemble(std::string(c.text) + "\n");
        ASSERT_EQ(listing.lines.size(), 1u) << c.text;
        EXPECT_EQ(flags_of(0), c.flags) << c.text;
        EXPECT_EQ(listing.lines[0].no_location, c.no_location) << c.text;
    }
}

TEST_F(StatementTest, LabelsAreDefined) {
    assemble("LOOP:\nNEXT: MOVE R1,R2\n1ST\nabc\n");
    const uint16_t label = sym_defined | sym_has_value | sym_relocatable;
    // No line generates code, so every label has value 0. NEXT is defined although its operation,
    // MOVE, is unknown.
    for (const char* name : {"LOOP", "NEXT", "1ST", "ABC"}) {
        const listed_symbol* s = symbol(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->flags, label) << name;
        EXPECT_EQ(s->value, 0) << name;
    }
    EXPECT_EQ(symbol("NEXT")->definition_line, 2);
    EXPECT_EQ(symbol("abc"), nullptr);
}

TEST_F(StatementTest, MultipleDefinitionFlagsBothLines) {
    assemble("TWICE\nOTHER\nTWICE\n");
    ASSERT_EQ(listing.lines.size(), 3u);
    // The first TWICE is flagged although the second comes later: lines are listed in pass 2, when
    // pass 1 has already met both.
    EXPECT_EQ(flags_of(0), flag_multiple);
    EXPECT_EQ(flags_of(1), 0);
    EXPECT_EQ(flags_of(2), flag_multiple);
    EXPECT_TRUE(symbol("TWICE")->flags & sym_multiply_defined);
}

TEST_F(StatementTest, CaseFolding) {
    assemble("start\nSTART\n");
    EXPECT_EQ(flags_of(1), flag_multiple);
    EXPECT_EQ(listing.symbols.count("start"), 0u);

    // With -C the two spellings are separate symbols, so the clash seen above is gone.
    assemble("start\nSTART\n", {"-C"});
    EXPECT_EQ(flags_of(1), 0);
    EXPECT_EQ(listing.symbols.count("start"), 1u);
    EXPECT_EQ(listing.symbols.count("START"), 1u);
}

TEST_F(StatementTest, MdexEntryPointLabel) {
    assemble("ENT*\n", {"-M"});
    EXPECT_EQ(flags_of(0), 0);
    EXPECT_TRUE(symbol("ENT")->flags & sym_external_definition);
    // Without -M the same star does not make the label an external definition.
    assemble("ENT*\n");
    EXPECT_FALSE(symbol("ENT")->flags & sym_external_definition);
}

TEST_F(StatementTest, SkippedConditionalLines) {
    source_fixture f(dir.write("SKIP.ASM", "LAB BAD ?? LINE\n"), 2);
    // Assembled normally, BAD would give flag_operation and LAB would be entered; a skipped line
    // is still listed but does neither.
    f.run.directives.condition = conditional_state::skipping;
    ASSERT_TRUE(assemble_statement(f.run));
    ASSERT_EQ(f.listing.lines.size(), 1u);
    EXPECT_EQ(f.listing.lines[0].flags, 0);
    EXPECT_TRUE(f.listing.lines[0].no_location);
    EXPECT_EQ(f.run.symbols.find("LAB"), nullptr);
    EXPECT_FALSE(assemble_statement(f.run));
}

TEST_F(StatementTest, EndOfSourceAlignsTheLocation) {
    source_fixture f(dir.write("END.ASM", "A\n"), 2);
    // An odd location shows the rounding: 5 becomes 6, the next even address.
    f.run.loc.counter = 5;
    ASSERT_TRUE(assemble_statement(f.run));
    EXPECT_FALSE(assemble_statement(f.run));
    EXPECT_EQ(f.run.loc.counter, 6);
    EXPECT_TRUE(f.run.source.end_of_source);
}

TEST_F(StatementTest, LinesAfterEndAreNotRead) {
    source_fixture f(dir.write("E.ASM", "A\nB\n"), 2);
    ASSERT_TRUE(assemble_statement(f.run));
    f.run.source.end_seen = true;  // as the END directive does
    EXPECT_FALSE(assemble_statement(f.run));
    EXPECT_EQ(f.listing.lines.size(), 1u);
    EXPECT_EQ(f.run.source.lines_read, 1u);  // the end of the file is not met
}

TEST_F(StatementTest, ErrorLinesAreCountedInOutputPasses) {
    source_fixture f(dir.write("C.ASM", "ABCDEFGH\nOK\n@\n"), 2);
    while (assemble_statement(f.run)) {
    }
    EXPECT_EQ(f.run.error_count, 2);
    EXPECT_EQ(f.run.last_error_line, 3);
    source_fixture first(dir.write("C1.ASM", "ABCDEFGH\n"), 1);
    while (assemble_statement(first.run)) {
    }
    EXPECT_EQ(first.run.error_count, 0);
    EXPECT_TRUE(first.listing.lines.empty());
}

// The error chain and the summary name a line by its number and its own file's tag, also for a
// COPY line, after which the file being read is already the COPY file.
TEST_F(StatementTest, ErrorOnACopyLineKeepsItsOwnTag) {
    dir.write("INC.ASM", "       DATA 1\n");
    assemble("LAB    DATA 0\nLAB    COPY INC.ASM\n       DATA NOPE\n       END\n");
    ASSERT_EQ(listing.lines.size(), 5u);
    EXPECT_EQ(listing.lines[1].flags, flag_multiple);
    EXPECT_EQ(listing.lines[3].flags, flag_undefined);
    EXPECT_EQ(listing.lines[3].previous_error_line, 2);
    // A blank tag means the main file; the COPY file's own lines would carry a letter.
    EXPECT_EQ(listing.lines[3].previous_error_tag, ' ');
    assemble("LAB    DATA 0\nLAB    COPY INC.ASM\n       END\n");
    EXPECT_NE(listing.text_out.find("2 Errors, Last error at line 2 \n"), std::string::npos)
        << listing.text_out;
}

}  // namespace
}  // namespace kestrel
