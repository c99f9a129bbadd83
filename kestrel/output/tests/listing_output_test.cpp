// Tests of the listing output sink: the run state it hands to the listing writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "listing_test_support.h"
#include "output/listing_output.h"
#include "run_fixture.h"

namespace kestrel {
namespace {

using testing::listing_fixture;
using testing::run_fixture;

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

}  // namespace
}  // namespace kestrel
