#include "kestrel/core/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrel/core/error_flags.h"
#include "kestrel/core/tests/test_support.h"

namespace kestrel {
namespace {

using testing::recording_console;
using testing::recording_listing;
using testing::scratch_dir;

struct assembly {
    int status = 0;
    std::string console;
    recording_listing listing;
};

// Writes source as PROG.ASM in a scratch directory and assembles it in-process there (a file
// argument starting with "/" would be an option).
class DriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path);
    }
    // The fixture's members are destroyed after TearDown, so the process has left the scratch
    // directory by the time dir goes away, and the next test starts from the old place.
    void TearDown() override { std::filesystem::current_path(previous); }

    // The file argument comes first and the options after it. Tests that need another order build
    // the list themselves and call run.
    assembly assemble(const std::string& source, std::vector<std::string> options = {},
                      run_environment env = {}) {
        dir.write("PROG.ASM", source);
        std::vector<std::string> args = {prog()};
        args.insert(args.end(), options.begin(), options.end());
        return run(args, env);
    }
    assembly run(const std::vector<std::string>& args, run_environment env = {}) {
        assembly a;
        recording_console console;
        // Only the listing has a recorder; the two other sinks are null. PROG.LST and PROG.OBJ are
        // written all the same, as NormalCompletionWithoutErrors checks.
        a.status = run_assembler(args, env, console, output_sinks{&a.listing, nullptr, nullptr});
        a.console = console.output;
        return a;
    }
    std::string prog() const { return "PROG"; }
    scratch_dir dir;
    std::filesystem::path previous;
};

TEST_F(DriverTest, NormalCompletionWithoutErrors) {
    assembly a = assemble("* comment\nSTART\n");
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.console,
              "\nKESTREL v2.1\n== PROG     ==\nPass 1\nPass 2\nKESTREL normal completion\n");
    EXPECT_NE(a.listing.text_out.find("\n\nNo Errors\n<end of run>"), std::string::npos);
    // The listing hears of pass 1 once, but only pass 2 is started on it, so each source line is
    // recorded once.
    EXPECT_EQ(a.listing.pass_one_calls, 1);
    EXPECT_EQ(a.listing.passes_started, 1);
    ASSERT_EQ(a.listing.lines.size(), 2u);
    EXPECT_EQ(a.listing.lines[1].number, 2);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "PROG.LST"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "PROG.OBJ"));
}

TEST_F(DriverTest, StatisticsBlock) {
    // The symbol count is the 16 registers plus A, B and C. The line count is one above the number
    // of the last line, 3.
    assembly a = assemble("A\nB\nC\n", {"-t500", "-x"});
    const std::string& text = a.listing.text_out;
    std::string expected_head =
        "\nNo. of Lines  : 4"
        "\nNo. of Symbols: 19 (500 max)"
        "\nClash count   : 0 "
        "\nSymbol Memory : " +
        std::to_string(4 * 501 + 10 * 22 + 6 * 23 + 3 * 21) +
        " Bytes"
        "\nX-Ref  Memory : 0 Bytes"
        "\nFree   Memory : ";
    // The comparison stops before the amount of free memory, which is left unchecked.
    EXPECT_EQ(text.substr(0, expected_head.size()), expected_head);
    std::string expected_tail = "\nFar Jumps     : 0\nCommand line  : " + prog() + " -t500 -x\n";
    EXPECT_NE(text.find(expected_tail), std::string::npos) << text;
}

TEST_F(DriverTest, ErrorSummaryAndPreviousErrorChain) {
    assembly a = assemble("GOOD\nTOOLONGLABEL\nOK\n9BAD? X\n");
    EXPECT_EQ(a.status, 0);
    EXPECT_NE(a.console.find("2 Assembly errors\nKESTREL normal completion\n"), std::string::npos);
    EXPECT_NE(a.listing.text_out.find("2 Errors, Last error at line 4 \n"), std::string::npos);
    ASSERT_EQ(a.listing.lines.size(), 4u);
    // Two flags on one line count as one error, so the summary says 2 and not 3. Errors in the
    // source leave the exit status at 0.
    EXPECT_EQ(a.listing.lines[1].flags, flag_label | flag_operation);
    // Each line with an error names the line of the error before it, and 0 means there was none.
    EXPECT_EQ(a.listing.lines[1].previous_error_line, 0);
    EXPECT_EQ(a.listing.lines[3].previous_error_line, 2);
}

TEST_F(DriverTest, OneErrorIsSingular) {
    assembly a = assemble("X MOVE R1,R2\n");  // no such operation
    // The listing uses the singular, while the console keeps the plural form for one error.
    EXPECT_NE(a.listing.text_out.find("1 Error, Last error at line 1 \n"), std::string::npos);
    EXPECT_NE(a.console.find("1 Assembly errors\n"), std::string::npos);
}

struct option_order_case {
    std::vector<std::string> args;  // "@" stands for the file argument
    const char* env;
    int table_size;
};

TEST_F(DriverTest, OptionOrder) {
    // The first valid size wins, and the environment counts after the arguments. A size out of
    // range, such as 19 or 10001, is skipped without an error, so the next source decides: T50
    // from the environment, otherwise the default 2000.
    const option_order_case cases[] = {
        {{"@", "-T100", "-T200"}, nullptr, 100},
        {{"-T300", "@", "-T200"}, nullptr, 300},
        {{"@", "-T19"}, nullptr, 2000},
        {{"@", "-T20"}, nullptr, 20},
        {{"@", "-T10001"}, nullptr, 2000},
        {{"@"}, "T50", 50},
        {{"@", "/T60"}, "T50", 60},
        {{"@", "-T10001"}, "T50", 50},
    };
    dir.write("PROG.ASM", "");
    for (const option_order_case& c : cases) {
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(a == "@" ? prog() : a);
        run_environment env;
        if (c.env) env.kestrel = c.env;
        assembly a = run(args, env);
        std::string max = "(" + std::to_string(c.table_size) + " max)";
        EXPECT_NE(a.listing.text_out.find(max), std::string::npos) << c.args.size() << max;
    }
}

struct label_length_case {
    const char* option;
    int errors;
};

TEST_F(DriverTest, LabelLengthOption) {
    // The labels have six and seven letters, and the default limit of six gives one error. The
    // refused values 5, 33 and none must fall back to that limit: 5 taken literally would give two
    // errors, and 33 would give none.
    const label_length_case cases[] = {
        {"-L5", 1}, {"-L33", 1}, {"-L", 1}, {"-L6", 1}, {"-L7", 0}, {"-l32", 0},
    };
    for (const label_length_case& c : cases) {
        assembly a = assemble("ABCDEF\nABCDEFG\n", {c.option});
        EXPECT_EQ(a.console.find("1 Assembly errors") != std::string::npos, c.errors == 1)
            << c.option;
    }
}

struct fatal_case {
    std::vector<std::string> args;
    const char* env;
    std::string message;
};

TEST_F(DriverTest, FatalMessages) {
    dir.write("PROG.ASM", "");
    // The longest file argument accepted: its "Cannot open" message still fits whole.
    const std::string longest(168, 'a');
    // Letters can share one argument, and each is checked, so -xq fails on the q. The environment
    // holds bare letters, where a dash or a blank is an unknown option. A name of 168 characters
    // gets as far as the failed open, and one more character is refused for its length.
    const fatal_case cases[] = {
        {{"@", "-Q"}, nullptr, "Unknown option specified"},
        {{"-xq", "@"}, nullptr, "Unknown option specified"},
        {{"@"}, "X-", "Unknown option specified"},
        {{"@"}, "X C", "Unknown option specified"},
        {{"@", "@"}, nullptr, "More than one filename specified"},
        {{"NOPE"}, nullptr, "Cannot open NOPE.ASM for r"},
        {{longest}, nullptr, "Cannot open " + longest + ".ASM for r"},
        {{longest + "a"}, nullptr, "Filename too long (at most 168 characters)"},
    };
    for (const fatal_case& c : cases) {
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(a == "@" ? prog() : a);
        run_environment env;
        if (c.env) env.kestrel = c.env;
        assembly a = run(args, env);
        const std::string& message = c.message;
        EXPECT_EQ(a.status, 1) << message;
        std::string tail = "ERROR: " + message + "\n\nKESTREL aborted\n";
        // A console text shorter than the tail would make the unsigned subtraction below wrap, and
        // substr would throw.
        ASSERT_GE(a.console.size(), tail.size()) << message;
        EXPECT_EQ(a.console.substr(a.console.size() - tail.size()), tail);
    }
}

TEST_F(DriverTest, DirectoryAsSourceCannotBeOpened) {
    // On Linux fopen can open a directory for reading and only the reads fail, so a successful
    // open alone does not prove a usable source.
    std::filesystem::create_directories(dir.path / "SUB.ASM");
    assembly a = run({"SUB"});
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.console, "\nKESTREL v2.1\nERROR: Cannot open SUB.ASM for r\n\nKESTREL aborted\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "SUB.LST"));
}

TEST_F(DriverTest, UsageWithoutFileArgument) {
    assembly a = run({"-x"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.console,
              std::string("\nKESTREL v2.1\n") + usage_text + "KESTREL normal completion\n");
    int lines = 0;
    for (const char* p = usage_text; *p; ++p) lines += *p == '\n';
    EXPECT_EQ(lines, 13);  // twelve lines, the first preceded by an empty one
}

// R0-R15 count towards T. Once T symbols exist, scanning any name is fatal, also a known one.
TEST_F(DriverTest, SymbolTableOverflowIsFatal) {
    // The 16 registers leave room for four names. A5 is scanned with the table full, still in pass
    // 1.
    assembly in_pass_one = assemble("A1\nA2\nA3\nA4\nA5\n", {"-T20"});
    EXPECT_EQ(in_pass_one.status, 1);
    EXPECT_EQ(in_pass_one.console.find("Pass 2"), std::string::npos);
    EXPECT_NE(in_pass_one.console.find("ERROR: Symbol table overflow\n"), std::string::npos);
    // A4 fills the table as the last name of pass 1, so the run only fails when pass 2 scans A1
    // again. With three labels the table holds 19 symbols and both passes finish.
    assembly in_pass_two = assemble("A1\nA2\nA3\nA4\n", {"-T20"});
    EXPECT_EQ(in_pass_two.status, 1);
    EXPECT_NE(in_pass_two.console.find("Pass 2\nERROR: Symbol table overflow\n"),
              std::string::npos);
    assembly fits = assemble("A1\nA2\nA3\n", {"-T20"});
    EXPECT_EQ(fits.status, 0);
}

TEST_F(DriverTest, FatalErrorEndsTheFiles) {
    assembly a = assemble("A1\nA2\nA3\nA4\nA5\n", {"-T20"});
    std::string listing;
    std::FILE* f = std::fopen((dir.path / "PROG.LST").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The file ends with the byte FF. It has to be read into an int, where it is 255 and differs
    // from EOF; a signed char would end the loop before it.
    for (int c; (c = std::fgetc(f)) != EOF;) listing += static_cast<char>(c);
    std::fclose(f);
    EXPECT_EQ(listing, "ERROR: Symbol table overflow\n\xFF");
}

TEST_F(DriverTest, ModuleNameAndDate) {
    std::filesystem::create_directories(dir.path / "sub");
    dir.write("sub/longnamexyz.ASM", "");
    run_environment env;
    env.source_date_epoch = "794405039";  // 1995-03-05 12:03:59 UTC
    assembly a = run({"sub/longnamexyz"}, env);
    // The module name is the file name without its directory, in capitals and cut to eight
    // characters.
    EXPECT_NE(a.console.find("== LONGNAME ==\n"), std::string::npos);
    EXPECT_EQ(a.listing.date, "05-MAR-95");
    EXPECT_EQ(a.listing.time, "12:03:59");
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST(RunClock, SourceDateEpoch) {
    testing::recording_console console;
    run_environment env;
    env.source_date_epoch = "794405039";
    assembler_run fixed(console, output_sinks{}, env);
    EXPECT_EQ(fixed.now(), 794405039);
    std::tm tm = fixed.calendar_now();
    // std::tm counts years from 1900 and months from 0, so 95 and 2 mean March 1995.
    EXPECT_EQ(tm.tm_year, 95);
    EXPECT_EQ(tm.tm_mon, 2);
    EXPECT_EQ(tm.tm_mday, 5);
    EXPECT_EQ(tm.tm_hour, 12);

    // An empty, partly numeric, negative or overflowing value is ignored and the system clock is
    // used. The two clock readings are taken at different moments, hence the margin of five
    // seconds.
    for (const char* bad : {"", "12x", "-5", "99999999999999999999999"}) {
        env.source_date_epoch = bad;
        assembler_run clock(console, output_sinks{}, env);
        EXPECT_LE(std::abs(clock.now() - std::time(nullptr)), 5) << bad;
    }
}

}  // namespace
}  // namespace kestrel
