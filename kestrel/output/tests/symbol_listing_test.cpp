/*
 * Checks the symbol tables at the end of a listing, the cross-reference behind them and the symbol
 * sort. Most listing tests enter symbols in a listing_run, finish it with end_of_run and compare
 * the lines read back from the temporary listing file. Cross-references need a fixed order:
 * references are counted in pass 1, pass_one_finished is called, the same references are repeated
 * in pass 2, and then the tables are printed.
 */
#include "kestrel/output/symbol_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrel/core/fatal_error.h"
#include "kestrel/output/listing_output.h"
#include "kestrel/output/symbol_sort.h"
#include "kestrel/output/tests/listing_test_support.h"
#include "kestrel/output/tests/run_fixture.h"

namespace kestrel {
namespace {

using testing::listing_fixture;
using testing::run_fixture;
using lines = std::vector<std::string>;

// Adds a real listing_output to the fixture, so that tests can call it directly and read what it
// wrote from listing_file.
struct listing_run : run_fixture {
    listing_output listing;

    // The base builds the run with no sinks; the listing can be attached only here, once it
    // exists.
    listing_run() { run.out.listing = &listing; }

    // Stands in for a source line that refers to the symbol: the current line number and tag are
    // set first because count_reference receives them only through the run.
    void use(symbol_record& s, int line, char tag) {
        run.line.number = static_cast<uint16_t>(line);
        run.line.tag = tag;
        s.flags |= sym_referenced;
        listing.count_reference(run, s);
    }

    // The end of the run: sorted symbols, then the symbol tables.
    lines end_of_run() {
        listing.start_pass(run);
        run.source.end_of_source = true;
        // Symbols are entered in any order; the tables come out in name order because of this
        // sort.
        sort_symbols(run);
        listing.end_of_run(run);
        lines all = listing_fixture::split_lines(listing_file.contents());
        return all;
    }
};

// Several rows set flags of more than one type to fix the precedence: M wins over X, X over I, and
// R over D.
TEST(SymbolListing, TypeCharacterTakesTheFirstThatApplies) {
    // The two characters differ only for a defined and referenced SET symbol, which is blank in
    // the plain listing and V in the cross-reference.
    const struct {
        uint16_t flags;
        char plain;
        char cross;
    } cases[] = {
        {sym_multiply_defined | sym_xop_name, 'M', 'M'},
        {sym_defined | sym_xop_name | sym_module_name, 'X', 'X'},
        {sym_defined | sym_module_name, 'I', 'I'},
        {sym_defined | sym_external_reference | sym_external_definition, 'R', 'R'},
        {sym_defined | sym_external_definition, 'D', 'D'},
        {sym_referenced, 'U', 'U'},
        {sym_defined, '*', '*'},
        {sym_defined | sym_referenced | sym_set, ' ', 'V'},
        {sym_defined | sym_referenced, ' ', ' '},
    };
    for (const auto& c : cases) {
        symbol_record s;
        s.flags = c.flags;
        EXPECT_EQ(symbol_type_char(s, false), c.plain) << std::hex << c.flags;
        EXPECT_EQ(symbol_type_char(s, true), c.cross) << std::hex << c.flags;
    }
}

TEST(SymbolListing, PlainListingHasFourSymbolsToARowInNameOrder) {
    listing_run f;
    f.symbol("_LAST", 0x0001, sym_defined | sym_referenced);
    f.symbol("START", 0x0100, sym_defined | sym_referenced | sym_relocatable);
    f.symbol("LONGNAME", 0x0002, sym_defined);
    f.symbol("9LIVES", 0x0009, sym_defined | sym_referenced);
    f.symbol("ABC", 0, sym_referenced);
    const lines all = f.end_of_run();
    // Guards the begin() + 3 below, which would pass the end of a shorter listing.
    ASSERT_GE(all.size(), 3u);
    // The first of the four line ends begins page 1.
    EXPECT_EQ(lines(all.begin() + 3, all.end()),
              lines({"", "", "",
                     "0009   9LIVES     0000 U ABC        0002 * LONGNA     0100'  START      ",
                     "0001   _LAST      "}));
}

// Covers the row layouts: a name over six characters on a line of its own, references wrapped
// after eight, a tagged definition line, and a symbol with neither definition nor references.
TEST(SymbolListing, CrossReferenceListsDefinitionAndEveryReference) {
    listing_run f;
    f.run.opts.cross_reference = true;
    symbol_record& tab = f.symbol("TABLE", 0x0040, sym_defined | sym_relocatable);
    tab.definition_line = 5;
    tab.definition_tag = 'b';
    symbol_record& many = f.symbol("MANY", 0x0002, sym_defined);
    many.definition_line = 1;
    symbol_record& longer = f.symbol("LONGNAME", 0x0003, sym_defined);
    longer.definition_line = 2;
    f.symbol("UNUSED", 0, 0);
    // Pass 1 counts, pass 2 stores.
    for (int pass = 1; pass <= 2; ++pass) {
        f.run.pass = pass;
        f.use(tab, 7, ' ');
        f.use(tab, 9, ' ');
        // Twenty references fill two rows of eight, 100 to 107 and 108 to 115, and leave 116 to
        // 119 for a third.
        for (int i = 0; i < 20; ++i) f.use(many, 100 + i, 'a');
        f.use(longer, 3, ' ');
        if (pass == 1) f.listing.pass_one_finished(f.run);
    }
    // Three bytes for each of the 23 references: 2 to TABLE, 20 to MANY and 1 to LONGNAME.
    EXPECT_EQ(f.run.xref.memory_bytes, 3 * 23);
    const lines all = f.end_of_run();
    // Each reference takes six columns, the number right-aligned in five and then the tag; two
    // leading blanks are right only for three-digit numbers.
    auto row = [](int from, int to) {
        std::string text;
        for (int i = from; i < to; ++i) text += "  " + std::to_string(i) + "a";
        return text;
    };
    // The width of the name, value and definition columns, which continuation rows leave blank; it
    // equals the reference count above only by chance.
    const std::string indent(23, ' ');
    EXPECT_EQ(lines(all.begin() + 3, all.end()),
              lines({"SYMBOL VALUE  DEFN   REFERENCES", "", "LONGNAME",
                     "       0003      2         3 ", "MANY   0002      1     " + row(100, 108),
                     indent + row(108, 116), indent + row(116, 120),
                     "TABLE  0040'     5b        7     9 ", "UNUSED 0000 U          ", ""}));
}

TEST(SymbolListing, CrossReferenceGoesOffWithoutReferences) {
    listing_run f;
    f.run.opts.cross_reference = true;
    f.symbol("ALONE", 1, sym_defined);
    f.run.pass = 1;
    f.listing.pass_one_finished(f.run);
    EXPECT_FALSE(f.run.opts.cross_reference);
}

TEST(SymbolListing, TooManyReferencesSwitchTheCrossReferenceOff) {
    listing_run f;
    f.run.opts.cross_reference = true;
    symbol_record& busy = f.symbol("BUSY", 1, sym_defined);
    f.run.pass = 1;
    // 70000 references are more than a 16-bit count can hold, and at three bytes each would need
    // 210000 bytes.
    for (long i = 0; i < 70000; ++i) f.listing.count_reference(f.run, busy);
    f.listing.pass_one_finished(f.run);
    EXPECT_FALSE(f.run.opts.cross_reference);
    // The captured console joins normal and error output, so this does not show which of the two
    // carried the warning.
    EXPECT_EQ(f.console.text(), "WARNING: Not enough memory to cross-reference symbol table\n");
    EXPECT_TRUE(f.run.xref.lines.empty());
}

TEST(SymbolListing, HashDumpShowsOccupiedSlotsInOrder) {
    listing_run f;
    f.run.opts.debug = true;
    f.symbol("A", 0x1234, sym_defined | sym_referenced);
    const lines all = f.end_of_run();
    const auto header = std::find(all.begin(), all.end(), "INDX HASH VALU FLAG NAME");
    ASSERT_NE(header, all.end());
    EXPECT_EQ(*(header + 1), std::string(35, '='));
    // Takes the rows between the rule of equals signs and the last line of the listing.
    std::vector<std::string> rows(header + 2, all.end() - 1);
    ASSERT_EQ(rows.size(), 17u);  // R0-R15 and A
    int previous = -1;
    for (const std::string& r : rows) {
        int index = std::stoi(r.substr(0, 4), nullptr, 16);
        EXPECT_GT(index, previous);
        previous = index;
    }
    char expected[64];
    const int home = f.run.symbols.home_slot("A");
    // The home slot is expected as both index and hash, which holds only while no register already
    // occupies the home slot of A. Flags 0003 are defined plus referenced.
    snprintf(expected, sizeof expected, "%04X %04X 1234 0003 A", home, home);
    EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end());
}

// In byte order digits come before capitals and the underscore after them, so AB precedes A_ and
// _X is last.
TEST(SymbolSort, SortsByUnsignedBytesWithPrefixesFirst) {
    run_fixture f;
    for (const char* name : {"B", "AB", "A", "_X", "Z9", "0LAB", "A_"}) f.symbol(name, 0, 0);
    sort_symbols(f.run);
    std::vector<std::string> names;
    for (const symbol_record* s = f.run.symbols.list_head(); s != nullptr; s = s->next) {
        // The registers entered by the fixture are in the same list and are left out of the
        // comparison.
        if (!s->has(sym_predefined)) names.push_back(s->name);
    }
    EXPECT_EQ(names, lines({"0LAB", "A", "AB", "A_", "B", "Z9", "_X"}));
}

}  // namespace
}  // namespace kestrel
