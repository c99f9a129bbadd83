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

// Lines of one to seven code words, with and without their continuation rows, from every line
// of several pages: the sink composes most of them itself, the writer lists the same lines
// field by field. Both listings must be the same.
TEST(ListingOutput, LinesOfSeveralCodeWordsAsListedFieldByField) {
    run_fixture f;
    listing_output listing;
    listing.start_pass(f.run);
    temp_stream expected_file;
    listing_writer expected;
    expected.attach(expected_file.file());
    expected.set_module_name(f.run.module_name);
    expected.set_date_time(f.run.date_text, f.run.time_text);
    expected.start_pass();
    for (int n = 0; n < 400; ++n) {
        code_buffer& code = f.run.code;
        code = code_buffer{};
        code.word_count = static_cast<uint16_t>(1 + n % 7);
        for (int i = 0; i < code.word_count; ++i) {
            code.words[i] = static_cast<uint16_t>(0x1234 * (n + i));
            code.relocatable[i] = (n + i) % 3 == 0;
        }
        code.bytes_emitted = static_cast<uint16_t>(2 * code.word_count);
        f.run.line.set_text("LABEL  DATA >1234,>5678 * " + std::to_string(n));
        f.run.line.number = static_cast<uint16_t>(n + 1);
        f.run.line.continuation_off = n % 5 == 0;
        f.run.loc.line_location = static_cast<uint16_t>(2 * n);
        listing.source_line(f.run);

        listed_line line;
        line.line_number = n + 1;
        line.location = f.run.loc.line_location;
        line.words = code.words;
        line.relocatable = code.relocatable;
        line.complete_words = code.word_count;
        line.continuation_off = f.run.line.continuation_off;
        line.source = f.run.line.text;
        expected.list_source_line(line);
    }
    listing.flush(f.run);
    expected.flush();
    const std::string listed = f.listing_file.contents();
    EXPECT_EQ(listed, expected_file.contents());
    EXPECT_NE(listed.find("\n             "), std::string::npos);  // a continuation row
    EXPECT_NE(listed.find("PAGE 10\n"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
