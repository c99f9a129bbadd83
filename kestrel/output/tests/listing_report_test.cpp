/*
 * Runs the report functions for the statistics, the file table and the error summary on a fresh
 * listing writer over a temporary file, then compares the text with literal lines. The first line
 * end begins a page and puts out a three-line header, so page content starts at index 3 of the
 * split text. Page breaks show up as form feeds at the start of a header line.
 */
#include "output/listing_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing_test_support.h"

namespace kestrel {
namespace {

using testing::listing_fixture;
using lines = std::vector<std::string>;

TEST(ListingReport, StatisticsBlockListsEveryFigure) {
    listing_fixture f;
    const char* arguments[] = {"prog", "-x", "-l8"};
    run_statistics s;
    // The figures all differ, so one printed under the wrong label makes the comparison fail.
    s.lines_read = 120;
    s.symbols = 25;
    s.symbols_max = 2000;
    s.clashes = 1;
    s.symbol_memory = 8540;
    s.xref_memory = 90;
    s.free_memory = 65000;
    s.far_jumps = 2;
    s.arguments = arguments;
    s.argument_count = 3;
    write_statistics(f.listing, s);
    // The first line end begins the page; the header takes the first three lines.
    EXPECT_EQ(listing_fixture::split_lines(f.out.contents()),
              lines({"PROG    ",
                     "KESTREL v2.1 99xx Assembler (C) Velmora Tools [05-MAR-95 14:07:09] PAGE 1",
                     "", "No. of Lines  : 120", "No. of Symbols: 25 (2000 max)",
                     "Clash count   : 1 ", "Symbol Memory : 8540 Bytes", "X-Ref  Memory : 90 Bytes",
                     "Free   Memory : 65000 Bytes", "Far Jumps     : 2",
                     "Command line  : prog -x -l8", ""}));
}

TEST(ListingReport, FileTableListsTheMainFileThenEveryCopyFile) {
    listing_fixture f;
    f.listing.newline();
    f.listing.write("before");
    const file_table_row rows[] = {{'a', "DEFS.ASM"}, {'b', "/tmp/LIB.ASM"}};
    write_file_table(f.listing, "MONITOR.ASM", rows, 2);
    f.listing.write("after");
    f.listing.newline();
    f.listing.write("next page");
    const lines all = listing_fixture::split_lines(f.out.contents());
    ASSERT_GE(all.size(), 11u);
    // Entries 3 to 8, just past the page header. The main file is number 1 and has no tag, so the
    // copy files count from 2.
    EXPECT_EQ(lines(all.begin() + 3, all.begin() + 9),
              lines({"before", "FILE TAG PATHNAME", "   1     MONITOR.ASM", "   2  a  DEFS.ASM",
                     "   3  b  /tmp/LIB.ASM", "after"}));
    // The line after the table begins page 2, with no heading repeated.
    EXPECT_EQ(all[9], "\fPROG    ");
    EXPECT_EQ(all[11], "");
    EXPECT_EQ(all[12], "next page");
}

TEST(ListingReport, FileTableRepeatsItsHeadingOnANewPage) {
    listing_fixture f;
    // The first call opens page 1 and the other 54 end lines. The line ends before the heading,
    // after it and after file 1 make 57; the one after file 2 is the 58th and fills the page, so
    // file 3 comes first on page 2.
    for (int i = 0; i < 55; ++i) f.listing.newline();
    const file_table_row rows[] = {
        {'a', "A.ASM"}, {'b', "B.ASM"}, {'c', "C.ASM"}, {'d', "D.ASM"}, {'e', "E.ASM"}};
    write_file_table(f.listing, "MAIN.ASM", rows, 5);
    const std::string text = f.out.contents();
    const size_t feed = text.find('\f');
    ASSERT_NE(feed, std::string::npos);
    const lines second = listing_fixture::split_lines(text.substr(feed + 1));
    ASSERT_GE(second.size(), 6u);
    EXPECT_EQ(second[3], "FILE TAG PATHNAME");
    EXPECT_EQ(second[4], "");
    EXPECT_EQ(second[5].substr(0, 4), "   3");
}

TEST(ListingReport, NoFileTableWithoutCopyFiles) {
    listing_fixture f;
    write_file_table(f.listing, "MAIN.ASM", nullptr, 0);
    // Not even a page header may appear, so the function has to return before its first line end.
    EXPECT_EQ(f.out.contents(), "");
}

listed_line error_line(int number, char tag) {
    listed_line line;
    line.flags = line_error::undefined;
    line.line_number = number;
    line.tag = tag;
    line.source = "E";
    return line;
}

TEST(ListingReport, SummaryNamesTheErrorCountAndLastErrorLine) {
    const struct {
        int errors;
        bool nesting;
        // The last lines of the listing; the closing empty entry is what split_lines yields after
        // a final line end.
        lines tail;
    } cases[] = {
        {0, false, {"start", "", "No Errors", ""}},
        {1, false, {"", "1 Error, Last error at line 1b", ""}},
        {3,
         false,
         {"<><><><> Previous Error on line 2b <><><><>", "", "3 Errors, Last error at line 3b",
          ""}},
        {0,
         true,
         {"start", "", "<><><><><><><> CONDITIONAL ASSEMBLY NESTING ERROR <><><><><><><>",
          "1 Error", ""}},
    };
    for (const auto& c : cases) {
        listing_fixture f;
        f.listing.newline();
        f.listing.write("start");
        for (int i = 1; i <= c.errors; ++i) f.listing.list_source_line(error_line(i, 'b'));
        // The summary has to appear even when the source has switched the listing off.
        f.listing.set_listing_off(true);
        write_error_summary(f.listing, c.nesting);
        const lines all = f.body_lines();
        ASSERT_GE(all.size(), c.tail.size());
        // Only the end is compared, because the number of lines before it grows with the error
        // count.
        EXPECT_EQ(lines(all.end() - c.tail.size(), all.end()), c.tail) << c.errors;
    }
}

}  // namespace
}  // namespace kestrel
