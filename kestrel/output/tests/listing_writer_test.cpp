/*
 * Drives a listing_writer on a temporary file and compares the text read back from it. make_line
 * and simple_line fill the listed_line records, the fixture starts the pass, and its contents()
 * flushes the writer before reading, since lines may still be held there. Tests of single rows use
 * body_lines, which drops the three header lines of page 1; tests of paging split the text at form
 * feeds and count the rows of each page.
 */
#include "kestrel/output/listing_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kestrel/core/error_flags.h"
#include "kestrel/output/tests/listing_test_support.h"

namespace kestrel {
namespace {

using testing::listing_fixture;
using lines = std::vector<std::string>;

// The two vectors run in parallel, one mark for each word. make_line copies the marks into a bool
// array, which is the form listed_line points to.
struct code {
    std::vector<uint16_t> words;
    std::vector<char> marks;  // 1 for a relocatable word
};

// One source line and the rows it must give. `complete` counts the full words. `half_open` adds
// one more word of which only the high byte is filled yet, and `carried` says that the high byte
// of the first word belongs to an earlier line and is left blank. With words 0102 and 0300, one
// complete word and both marks set, the code fields show "  02 03  ". With the single word 0300,
// no complete word and both marks set, nothing new is there to show and both fields stay blank.
struct line_case {
    const char* what;
    uint16_t flags;
    int number;
    bool has_location;
    uint16_t location;
    code words;
    int complete;
    bool half_open;
    bool carried;
    bool continuation_off;
    const char* source;
    lines expected;
};

// The result only points to the words, the marks and the source text, so `c` and `marks` must live
// until the line has been listed. `marks` needs room for every mark of the case; the caller passes
// eight, and the longest case has five.
listed_line make_line(const line_case& c, bool* marks) {
    listed_line line;
    line.flags = c.flags;
    line.line_number = c.number;
    line.has_location = c.has_location;
    line.location = c.location;
    line.words = c.words.words.data();
    for (size_t i = 0; i < c.words.marks.size(); ++i) marks[i] = c.words.marks[i] != 0;
    line.relocatable = marks;
    line.complete_words = c.complete;
    line.half_open = c.half_open;
    line.carried_byte = c.carried;
    line.continuation_off = c.continuation_off;
    line.source = c.source;
    return line;
}

TEST(ListingWriter, SourceLinesShowFlagsNumberLocationCodeAndText) {
    // The table keeps just the pointer from c_str(), so this string must outlive it.
    const std::string long_source(70, 'x');
    // The rows share one layout: three columns for flag letters, four for the line number, one for
    // the tag, four for the location, a blank, then two code fields of four hex digits and a
    // relocation mark. That makes 3 + 4 + 1 + 4 + 1 + 5 + 5 = 23 columns before the source, and
    // with 57 source characters a row is 80 wide. Continuation rows start with 13 blanks, which
    // puts their words under the first code field.
    const line_case cases[] = {
        {"plain instruction",
         0,
         12,
         true,
         0x0100,
         {{0xC081}, {0}},
         1,
         false,
         false,
         false,
         "MOV R1,R2",
         {"     12 0100 C081      MOV R1,R2"}},
        {"relocatable immediate",
         0,
         13,
         true,
         0x0102,
         {{0x0201, 0x0024}, {0, 1}},
         2,
         false,
         false,
         false,
         "LI R1,LABEL",
         {"     13 0102 0201 0024'LI R1,LABEL"}},
        {"continuation rows",
         0,
         15,
         true,
         0x0200,
         {{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}},
         5,
         false,
         false,
         false,
         "DATA 1,2,3,4,5",
         {"     15 0200 0001 0002 DATA 1,2,3,4,5", "             0003 0004 ",
          "             0005 "}},
        {"continuation off",
         0,
         16,
         true,
         0x0200,
         {{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}},
         5,
         false,
         false,
         true,
         "DATA 1,2,3,4,5",
         {"     16 0200 0001 0002 DATA 1,2,3,4,5"}},
        {"open half word",
         0,
         17,
         true,
         0x0300,
         {{0x0100}, {0}},
         0,
         true,
         false,
         false,
         "BYTE 1",
         {"     17 0300 01        BYTE 1"}},
        {"carried byte and new half word",
         0,
         18,
         true,
         0x0301,
         {{0x0102, 0x0300}, {0, 0}},
         1,
         true,
         true,
         false,
         "BYTE 2,3",
         {"     18 0301   02 03   BYTE 2,3"}},
        {"only the carried half word",
         0,
         19,
         false,
         0,
         {{0x0300}, {0}},
         0,
         true,
         true,
         false,
         "* note",
         {"     19                * note"}},
        {"error letters",
         flag_undefined | flag_syntax,
         20,
         true,
         0x0400,
         {{0x1000}, {0}},
         1,
         false,
         false,
         false,
         "JMP NOWHERE",
         {"SU   20 0400 1000      JMP NOWHERE"}},
        {"source cut to 57",
         0,
         21,
         false,
         0,
         {{}, {}},
         0,
         false,
         false,
         false,
         long_source.c_str(),
         {"     21                " + std::string(57, 'x')}},
        {"three words",
         0,
         22,
         true,
         0x0010,
         {{0xC820, 0x0010, 0x0020}, {0, 1, 1}},
         3,
         false,
         false,
         false,
         "MOV @A,@B",
         {"     22 0010 C820 0010'MOV @A,@B", "             0020'"}},
    };
    // A new fixture for each case starts each one on page 1, so the three header lines that
    // body_lines removes are the same every time and no state passes from case to case.
    for (const auto& c : cases) {
        listing_fixture f;
        bool marks[8] = {};
        f.listing.list_source_line(make_line(c, marks));
        EXPECT_EQ(f.body_lines(), c.expected) << c.what;
    }
}

// An equated value stands in the first code field with its own relocation mark, while the location
// columns stay blank: 13 columns up to the field, "0010'", then five blanks for the second field.
TEST(ListingWriter, EquatedValueTakesTheFirstField) {
    listing_fixture f;
    listed_line line;
    line.line_number = 14;
    line.has_location = false;
    line.value_field = true;
    line.value = 0x0010;
    line.value_relocatable = true;
    line.source = "SIZE EQU LAB+16";
    f.listing.list_source_line(line);
    EXPECT_EQ(f.body_lines(), lines({"     14      0010'     SIZE EQU LAB+16"}));
}

// The shortest useful line: no location, no code words, and a literal as source, so the pointer
// stays valid after the return. Its row is the flags, the number, the tag, 15 blanks and "X",
// which makes a missing or doubled row easy to see.
listed_line simple_line(int number, uint16_t flags, char tag = ' ') {
    listed_line line;
    line.flags = flags;
    line.line_number = number;
    line.tag = tag;
    line.has_location = false;
    line.source = "X";
    return line;
}

// A source text in a larger buffer is copied as one block: only the text up to its end, or its
// first 57 characters, may show.
TEST(ListingWriter, PaddedSourceShowsOnlyItsText) {
    const struct {
        const char* what;
        int length;  // the text's length in the buffer, the rest is left over from before
        int shown;
    } cases[] = {{"empty", 0, 0}, {"short", 3, 3}, {"56", 56, 56}, {"57", 57, 57}, {"70", 70, 57}};
    for (const auto& c : cases) {
        // Behind the terminator the buffer is full of 'Z', so a single character copied too many
        // shows in the row. The lengths 56, 57 and 70 lie below, at and above the cut.
        char buffer[139];
        std::memset(buffer, 'Z', sizeof buffer);
        std::memset(buffer, 'a', static_cast<size_t>(c.length));
        buffer[c.length] = '\0';
        listing_fixture f;
        f.listing.list_source_line(simple_line(4, 0));  // the page's first line begins it
        listed_line line;
        line.line_number = 5;
        line.has_location = false;
        line.source = buffer;
        line.source_padded = true;
        f.listing.list_source_line(line);
        EXPECT_EQ(f.body_lines(), lines({"      4                X",
                                         "      5                " + std::string(c.shown, 'a')}))
            << c.what;
    }
}

TEST(ListingWriter, ErrorLinesPointToThePreviousErrorLine) {
    listing_fixture f;
    listed_line first = simple_line(3, flag_undefined, 'a');
    f.listing.list_source_line(first);
    listed_line second = simple_line(7, flag_range);
    second.previous_error_line = 3;
    second.previous_error_tag = 'a';
    f.listing.list_source_line(second);
    listed_line far = simple_line(8, flag_far_jump);
    far.previous_error_line = 7;  // "+" alone is no error: no pointer
    f.listing.list_source_line(far);
    EXPECT_EQ(f.body_lines(),
              lines({"U     3a               X", "R     7                X",
                     "<><><><> Previous Error on line 3a <><><><>", "+     8                X"}));
}

// The line number field is four columns wide and grows for a longer number; the previous-error
// pointer shows the number as it is.
TEST(ListingWriter, LineNumbersOfEveryLength) {
    listing_fixture f;
    // A previous error line of 0 means there is none, so the row for 0 has no pointer under it.
    // From 10000 on the number needs a fifth column and moves the rest of the row one to the
    // right. The two blanks after the number in a pointer row are the blank tag and the separator.
    for (int number : {0, 7, 42, 999, 1000, 9999, 10000, 65535}) {
        listed_line line = simple_line(number, flag_range);
        line.previous_error_line = number;
        f.listing.list_source_line(line);
    }
    EXPECT_EQ(f.body_lines(),
              lines({"R     0                X", "R     7                X",
                     "<><><><> Previous Error on line 7  <><><><>", "R    42                X",
                     "<><><><> Previous Error on line 42  <><><><>", "R   999                X",
                     "<><><><> Previous Error on line 999  <><><><>", "R  1000                X",
                     "<><><><> Previous Error on line 1000  <><><><>", "R  9999                X",
                     "<><><><> Previous Error on line 9999  <><><><>", "R  10000                X",
                     "<><><><> Previous Error on line 10000  <><><><>", "R  65535                X",
                     "<><><><> Previous Error on line 65535  <><><><>"}));
}

// Lines without flags and with two code words: the line number field at every length, as the
// flagged lines above show it.
TEST(ListingWriter, PlainLinesOfEveryNumberLength) {
    listing_fixture f;
    const uint16_t words[] = {0x0201, 0xFFA7};
    const bool marks[] = {false, true};
    // 123456 does not fit in 16 bits and checks that the number is handled as an int: with six
    // digits it moves the tag, location and code two columns to the right. has_location is not set
    // here, and its default lets the location show.
    for (int number : {1, 0, 7, 42, 999, 1000, 9999, 10000, 65535, 123456}) {
        listed_line line;
        line.line_number = number;
        line.tag = 'c';
        line.location = 0x0A3C;
        line.words = words;
        line.relocatable = marks;
        line.complete_words = 2;
        line.source = "LI R1,-89";
        f.listing.list_source_line(line);
    }
    EXPECT_EQ(f.body_lines(),
              lines({"      1c0A3C 0201 FFA7'LI R1,-89", "      0c0A3C 0201 FFA7'LI R1,-89",
                     "      7c0A3C 0201 FFA7'LI R1,-89", "     42c0A3C 0201 FFA7'LI R1,-89",
                     "    999c0A3C 0201 FFA7'LI R1,-89", "   1000c0A3C 0201 FFA7'LI R1,-89",
                     "   9999c0A3C 0201 FFA7'LI R1,-89", "   10000c0A3C 0201 FFA7'LI R1,-89",
                     "   65535c0A3C 0201 FFA7'LI R1,-89", "   123456c0A3C 0201 FFA7'LI R1,-89"}));
}

// Every row counts towards the 58 line ends of a page: a flagged line and a line with a
// continuation row among them do not move the page breaks.
TEST(ListingWriter, SourceLinesFillPagesOfFiftyEightRows) {
    listing_fixture f;
    const uint16_t words[] = {1, 2, 3};
    const bool marks[] = {false, false, false};
    lines expected_rows;
    for (int number = 1; number <= 130; ++number) {
        listed_line line = simple_line(number, number == 30 ? flag_undefined : 0);
        char row[64];
        snprintf(row, sizeof row, "%s%4d                X", number == 30 ? "U  " : "   ", number);
        expected_rows.push_back(row);
        if (number == 40) {
            line.words = words;
            line.relocatable = marks;
            line.complete_words = 3;
            snprintf(row, sizeof row, "   %4d      0001 0002 X", number);
            expected_rows.back() = row;
            expected_rows.push_back("             0003 ");
        }
        f.listing.list_source_line(line);
    }
    const std::string text = f.contents();
    std::vector<lines> pages;
    for (size_t at = 0;;) {
        size_t end = text.find('\f', at);
        // On the last page `end` is npos; the count is then larger than what is left, and substr
        // stops at the end of the text.
        pages.push_back(listing_fixture::split_lines(text.substr(at, end - at)));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    ASSERT_EQ(pages.size(), 3u);
    lines rows;
    for (size_t p = 0; p < pages.size(); ++p) {
        lines& page = pages[p];
        if (p + 1 < pages.size()) page.pop_back();  // the line end before the form feed
        ASSERT_GE(page.size(), 3u);
        EXPECT_EQ(page[0], "PROG    ");
        EXPECT_EQ(page[2], "");
        // Two full pages take 2 * 58 = 116 of the 131 rows, so 15 remain for the third. The three
        // lines subtracted are the two header lines and the blank one below them.
        EXPECT_EQ(page.size() - 3, p + 1 < pages.size() ? 58u : 131u - 116u) << p;
        rows.insert(rows.end(), page.begin() + 3, page.end());
    }
    EXPECT_EQ(rows, expected_rows);
}

TEST(ListingWriter, ListingOffStillListsErrorLines) {
    listing_fixture f;
    f.listing.list_source_line(simple_line(1, 0));
    f.listing.set_listing_off(true);
    f.listing.list_source_line(simple_line(2, 0));
    f.listing.list_source_line(simple_line(3, flag_label));
    f.listing.newline();
    f.listing.write("dropped");
    listed_line fourth = simple_line(4, flag_term);
    fourth.previous_error_line = 3;
    f.listing.list_source_line(fourth);
    f.listing.set_listing_off(false);
    f.listing.list_source_line(simple_line(5, 0));
    EXPECT_EQ(
        f.body_lines(),
        lines({"      1                X", "L     3                X", "G     4                X",
               "<><><><> Previous Error on line 3  <><><><>", "      5                X"}));
}

// Stronger than switching the listing off: here even a line with an error flag is dropped, and
// since no row is written, no page header appears either.
TEST(ListingWriter, DiscardedPassWritesNothing) {
    listing_fixture f;
    f.listing.set_pass_discarded(true);
    f.listing.list_source_line(simple_line(1, flag_undefined));
    f.listing.newline();
    f.listing.write("text");
    EXPECT_EQ(f.contents(), "");
}

// Splits the listing at form feeds and checks every page's header and length.
TEST(ListingWriter, PagesHoldFiftyEightLinesUnderATwoLineHeader) {
    listing_fixture f;
    f.listing.set_title("TEST TITLE");
    // newline comes before the text because it is what begins a row, and on a fresh page the
    // header too. The last row therefore has no line end after it, and only the pages before a
    // form feed have an empty last item to remove.
    for (int i = 1; i <= 130; ++i) {
        f.listing.newline();
        f.listing.write(("row " + std::to_string(i)).c_str());
    }
    const std::string text = f.contents();
    std::vector<std::string> pages;
    for (size_t at = 0;;) {
        size_t end = text.find('\f', at);
        pages.push_back(text.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    ASSERT_EQ(pages.size(), 3u);
    // The row number runs on across the pages, so a row lost or repeated at a page break fails
    // every comparison after it. The third page holds 130 - 116 = 14 rows.
    int row = 1;
    for (size_t p = 0; p < pages.size(); ++p) {
        lines page = listing_fixture::split_lines(pages[p]);
        if (p + 1 < pages.size()) {
            ASSERT_EQ(page.back(), "") << "page ends with a line end before the form feed";
            page.pop_back();
        }
        ASSERT_GE(page.size(), 3u);
        EXPECT_EQ(page[0], "PROG    TEST TITLE");
        EXPECT_EQ(page[1],
                  "KESTREL v2.1 99xx Assembler (C) Velmora Tools [05-MAR-95 14:07:09] PAGE " +
                      std::to_string(p + 1));
        EXPECT_EQ(page[2], "");
        const size_t rows = page.size() - 3;
        EXPECT_EQ(rows, p + 1 < pages.size() ? 58u : 130u - 116u) << p;
        for (size_t r = 3; r < page.size(); ++r) EXPECT_EQ(page[r], "row " + std::to_string(row++));
    }
    EXPECT_EQ(f.listing.page_number(), 3);
}

// Only the third new_page takes effect. "first" and "second" share page 1 at indexes 3 and 4,
// right below the three header lines; by then a line end has been written between them, so the
// page counts as used and the next newline puts the form feed in front of the header of page 2.
TEST(ListingWriter, NewPageOnlyWhenThePageHasLines) {
    listing_fixture f;
    f.listing.new_page();  // before the first page: no effect
    f.listing.newline();
    f.listing.write("first");
    f.listing.new_page();  // nothing ended on this page yet
    f.listing.newline();
    f.listing.write("second");
    f.listing.new_page();
    f.listing.newline();
    f.listing.write("third");
    const lines all = listing_fixture::split_lines(f.contents());
    EXPECT_EQ(f.listing.page_number(), 2);
    EXPECT_EQ(all[3], "first");
    EXPECT_EQ(all[4], "second");
    EXPECT_EQ(all[5], "\fPROG    ");
    EXPECT_EQ(all.back(), "third");
}

TEST(ListingWriter, HeadingRepeatsUnderEveryNewPageHeader) {
    listing_fixture f;
    f.listing.set_heading(heading_kind::cross_reference);
    // Page 1 takes 3 header lines, 2 heading lines and 56 rows, 61 in all, so index 5 + 56 = 61 is
    // the first line of page 2. The four rows left over follow there under a heading of their own.
    for (int i = 0; i < 60; ++i) {
        f.listing.newline();
        f.listing.write("ref");
    }
    const lines all = listing_fixture::split_lines(f.contents());
    ASSERT_GE(all.size(), 8u);
    EXPECT_EQ(all[3], "SYMBOL VALUE  DEFN   REFERENCES");
    EXPECT_EQ(all[4], "");
    EXPECT_EQ(all[5], "ref");
    // 58 line ends per page, two of them used by the heading: 56 rows on page 1.
    EXPECT_EQ(all[5 + 56], "\fPROG    ");
    EXPECT_EQ(all[5 + 56 + 3], "SYMBOL VALUE  DEFN   REFERENCES");
}

// The cross-reference starts with a new page; when the last line end has just begun one, that
// page is used, and it still gets the heading under its header.
TEST(ListingWriter, HeadingSetOnAJustBegunPageIsWrittenUnderItsHeader) {
    listing_fixture f;
    // Fills page 1 exactly: the first newline begins the page, the other 57 end rows on it, and
    // the 58th line end comes from the call after the loop, which moves on to page 2.
    for (int i = 0; i < listing_writer::page_lines; ++i) {
        f.listing.newline();
        f.listing.write("row");
    }
    f.listing.newline();  // begins page 2
    f.listing.set_heading(heading_kind::cross_reference);
    f.listing.new_page();
    f.listing.newline();
    f.listing.write("A      0000'");
    f.listing.newline();
    const std::string text = f.contents();
    // Skips the form feed itself. If there were none, npos + 1 would wrap to 0, and the whole text
    // would be compared and fail.
    const lines page = listing_fixture::split_lines(text.substr(text.find('\f') + 1));
    EXPECT_EQ(f.listing.page_number(), 2);
    EXPECT_EQ(page,
              lines({"PROG    ",
                     "KESTREL v2.1 99xx Assembler (C) Velmora Tools [05-MAR-95 14:07:09] PAGE 2",
                     "", "SYMBOL VALUE  DEFN   REFERENCES", "", "A      0000'", ""}));
}

// The state set before the second start_pass would show if it survived: with the listing still
// off, the line without flags would be dropped, and a heading still set would stand above it in
// the body. The error line written first must be gone from the file, and the page count starts
// again at 1.
TEST(ListingWriter, StartPassEmptiesTheFileAndResetsState) {
    listing_fixture f;
    f.listing.set_listing_off(true);
    f.listing.set_heading(heading_kind::file_table);
    f.listing.list_source_line(simple_line(9, flag_undefined));
    f.listing.start_pass();
    EXPECT_EQ(f.contents(), "");
    EXPECT_FALSE(f.listing.listing_off());
    f.listing.list_source_line(simple_line(1, 0));
    EXPECT_EQ(f.body_lines(), lines({"      1                X"}));
    EXPECT_EQ(f.listing.page_number(), 1);
}

// A newline alone is enough to write the header. The module name is padded to 8 columns in front
// of the title, so the longest first header line has 8 + 80 = 88 characters.
TEST(ListingWriter, TitleIsCutToEightyCharactersInTheHeader) {
    listing_fixture f;
    f.listing.set_title(std::string(100, 'T').c_str());
    f.listing.newline();
    const lines all = listing_fixture::split_lines(f.contents());
    EXPECT_EQ(all[0], "PROG    " + std::string(80, 'T'));
}

}  // namespace
}  // namespace kestrel
