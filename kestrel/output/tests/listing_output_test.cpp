// Tests of the listing output sink: the run state it hands to the listing writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kestrel/output/listing_output.h"
#include "kestrel/output/tests/listing_test_support.h"
#include "kestrel/output/tests/run_fixture.h"
#include "kestrel/output/tests/temp_stream.h"

namespace kestrel {
namespace {

using testing::listing_fixture;
using testing::run_fixture;
using testing::temp_stream;

// A module name set by IDT during the pass shows in the headers of the pages that follow,
// like the title.
TEST(ListingOutput, PageHeadersShowTheModuleNameAndTitleOfTheirTime) {
    run_fixture f;
    listing_output listing;
    snprintf(f.run.module_name, sizeof f.run.module_name, "%-8s", "FIRST");
    f.run.listing.title = "ONE";
    listing.start_pass(f.run);
    listing.newline(f.run);
    listing.text(f.run, "first page");
    listing.newline(f.run);
    listing.text(f.run, "more");
    snprintf(f.run.module_name, sizeof f.run.module_name, "%-8s", "SECOND");
    f.run.listing.title = "TWO";
    listing.new_page(f.run);
    listing.newline(f.run);
    listing.text(f.run, "second page");
    listing.newline(f.run);
    // Then the title alone, the module name alone, and neither.
    const auto next_page = [&](const char* module_name, const char* title) {
        snprintf(f.run.module_name, sizeof f.run.module_name, "%-8s", module_name);
        f.run.listing.title = title;
        listing.new_page(f.run);
        listing.newline(f.run);
        listing.text(f.run, "page");
        listing.newline(f.run);
    };
    next_page("SECOND", "THREE");
    next_page("FOURTH", "THREE");
    next_page("FOURTH", "THREE");
    listing.flush(f.run);  // the writer may hold the lines back until then
    const std::vector<std::string> all = listing_fixture::split_lines(f.listing_file.contents());
    ASSERT_GE(all.size(), 24u);
    EXPECT_EQ(all[0], "FIRST   ONE");
    EXPECT_EQ(all[3], "first page");
    EXPECT_EQ(all[5], "\fSECOND  TWO");
    EXPECT_EQ(all[8], "second page");
    EXPECT_EQ(all[10], "\fSECOND  THREE");
    EXPECT_EQ(all[15], "\fFOURTH  THREE");
    EXPECT_EQ(all[20], "\fFOURTH  THREE");
    EXPECT_EQ(all[23], "page");
    // The product line is the same on every page but for the page number.
    EXPECT_EQ(all[16].substr(0, all[16].rfind(' ')), all[1].substr(0, all[1].rfind(' ')));
    EXPECT_EQ(all[21].substr(all[21].rfind(' ')), " 5");
}

// Lines of one to seven code words, with and without their continuation rows, over several
// pages: every row shows the line's number, location, code words with their relocation marks
// and text as taken from the run.
TEST(ListingOutput, LinesOfSeveralCodeWordsShowTheRunsFields) {
    run_fixture f;
    listing_output listing;
    listing.start_pass(f.run);
    std::vector<std::string> expected;
    const auto field = [](uint16_t word, bool relocatable) {
        char text[8];
        std::snprintf(text, sizeof text, "%04X%c", word, relocatable ? '\'' : ' ');
        return std::string(text);
    };
    for (int n = 0; n < 400; ++n) {
        code_buffer& code = f.run.code;
        code = code_buffer{};
        code.word_count = static_cast<uint16_t>(1 + n % 7);
        for (int i = 0; i < code.word_count; ++i) {
            code.words[i] = static_cast<uint16_t>(0x1234 * (n + i));
            code.relocatable[i] = (n + i) % 3 == 0;
        }
        code.bytes_emitted = static_cast<uint16_t>(2 * code.word_count);
        const std::string text = "LABEL  DATA >1234,>5678 * " + std::to_string(n);
        f.run.line.set_text(text);
        f.run.line.number = static_cast<uint16_t>(n + 1);
        f.run.line.continuation_off = n % 5 == 0;
        f.run.loc.line_location = static_cast<uint16_t>(2 * n);
        listing.source_line(f.run);

        char start[16];
        std::snprintf(start, sizeof start, "   %4d %04X ", n + 1, 2 * n);
        std::string row = start + field(code.words[0], code.relocatable[0]);
        row += code.word_count > 1 ? field(code.words[1], code.relocatable[1]) : "     ";
        expected.push_back(row + text);
        if (f.run.line.continuation_off) continue;
        for (int i = 2; i < code.word_count; i += 2) {
            row = std::string(13, ' ') + field(code.words[i], code.relocatable[i]);
            if (i + 1 < code.word_count) row += field(code.words[i + 1], code.relocatable[i + 1]);
            expected.push_back(row);
        }
    }
    listing.flush(f.run);
    const std::string listed = f.listing_file.contents();
    // The rows of source lines are the ones that begin with blanks (page headers do not).
    std::vector<std::string> rows;
    for (const std::string& line : listing_fixture::split_lines(listed))
        if (line.starts_with("   ")) rows.push_back(line);
    EXPECT_EQ(rows, expected);
    EXPECT_NE(listed.find("PAGE 10\n"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
