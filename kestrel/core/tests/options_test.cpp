/*
 * Feeds strings of option letters to read_option_letters and compares the resulting fields with
 * expected values. Each string starts from a fresh options object, so an untouched field shows its
 * default, 6 for the label length and 2000 for the table size. Where E is involved, settle runs
 * after reading, because only then is it known whether an L gave a length.
 */
#include "kestrel/core/options.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// The two numbers are compared for rejected strings too, which must leave the defaults in place.
struct option_case {
    const char* letters;
    bool valid;
    int label_length;
    int table_size;
};

TEST(OptionLetters, ValuesAndRanges) {
    // A missing or out-of-range number is no error: the string stays valid and the field keeps its
    // value, so T19 and T10001 both leave 2000. When a letter is repeated the last one counts, as
    // in L9L12. X takes no number, so the 5 in X5 is read as an option letter and rejected.
    const option_case cases[] = {
        {"L8", true, 8, 2000},
        {"l32", true, 32, 2000},
        {"L5", true, 6, 2000},
        {"L33", true, 6, 2000},
        {"L", true, 6, 2000},
        {"T20", true, 6, 20},
        {"T10000", true, 6, 10000},
        {"T19", true, 6, 2000},
        {"T10001", true, 6, 2000},
        {"T", true, 6, 2000},
        {"L8T500", true, 8, 500},
        {"L9L12", true, 12, 2000},
        {"T99999999999", true, 6, 2000},
        {"Q", false, 6, 2000},
        {"-", false, 6, 2000},
        {" ", false, 6, 2000},
        {"X5", false, 6, 2000},
    };
    for (const option_case& c : cases) {
        options opts;
        EXPECT_EQ(read_option_letters(opts, c.letters), c.valid) << c.letters;
        EXPECT_EQ(opts.label_length, c.label_length) << c.letters;
        EXPECT_EQ(opts.table_size, c.table_size) << c.letters;
    }
}

TEST(OptionLetters, SwitchesInEitherCase) {
    options opts;
    ASSERT_TRUE(read_option_letters(opts, "bcdjkmsx"));
    EXPECT_TRUE(opts.binary && opts.case_sensitive && opts.debug && opts.far_jumps);
    EXPECT_TRUE(opts.k_tag && opts.mdex && opts.local_symbols && opts.cross_reference);
    options upper;
    ASSERT_TRUE(read_option_letters(upper, "L8X"));
    EXPECT_EQ(upper.label_length, 8);
    EXPECT_TRUE(upper.cross_reference);
    EXPECT_FALSE(upper.binary);
}

TEST(OptionLetters, BinaryKeepsKTagOff) {
    // Both orders are tried because the result must not depend on which letter is read first.
    for (const char* letters : {"BK", "KB"}) {
        options opts;
        ASSERT_TRUE(read_option_letters(opts, letters));
        EXPECT_TRUE(opts.binary);
        EXPECT_FALSE(opts.use_k_tag()) << letters;
    }
    options k_only;
    ASSERT_TRUE(read_option_letters(k_only, "K"));
    EXPECT_TRUE(k_only.use_k_tag());
}

// E makes names significant up to 32 characters, unless an L gave a length (in range).
TEST(OptionLetters, ExtendedConventionsSettleTheLabelLength) {
    // In L8E the length comes before the E and must survive it. In EL5 the length is out of range
    // and counts as not given, so E still yields 32.
    const option_case cases[] = {
        {"E", true, 32, 2000},   {"e", true, 32, 2000},    {"EL8", true, 8, 2000},
        {"L8E", true, 8, 2000},  {"EL5", true, 32, 2000},  {"L", true, 6, 2000},
        {"L12", true, 12, 2000}, {"ET500", true, 32, 500},
    };
    for (const option_case& c : cases) {
        options opts;
        EXPECT_EQ(read_option_letters(opts, c.letters), c.valid) << c.letters;
        opts.settle();
        EXPECT_EQ(opts.label_length, c.label_length) << c.letters;
        EXPECT_EQ(opts.table_size, c.table_size) << c.letters;
    }
}

}  // namespace
}  // namespace kestrel
