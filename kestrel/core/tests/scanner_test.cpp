#include "scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler_run.h"
#include "error_flags.h"
#include "symbol_table.h"
#include "test_support.h"

namespace kestrel {
namespace {

using testing::line_fixture;

// skip_blanks leaves the last blank current, so the next next_char gives the first non-blank;
// at the end of the line or on a non-blank nothing moves.
TEST(SkipBlanks, StopsOnTheLastBlank) {
    struct skip_case {
        std::string text;
        int steps;  // next_char calls before skip_blanks (0: before the first character)
        int pos;    // scan position afterwards
        uint16_t ch;
        uint16_t following;  // the character next_char then makes current
    };
    const skip_case cases[] = {
        {"   MOV", 0, 2, ' ', 'M'},   // from before the line
        {"L  MOV", 1, 2, ' ', 'M'},   // from the label's last character
        {"L MOV", 1, 1, ' ', 'M'},    // a single blank
        {"LMOV", 1, 0, 'L', 'M'},     // no blank: unchanged
        {"L    ", 1, 4, ' ', 0},      // only blanks remain
        {"", 0, -1, 0, 0},            // empty line
        {"A", 2, 1, 0, 0},            // already at the end of the line
        {"A  B  C", 4, 5, ' ', 'C'},  // from a non-blank inside the line
        // Runs of blanks across several words of eight characters, up to the end of a line of
        // the longest length.
        {"X" + std::string(7, ' ') + "Y", 1, 7, ' ', 'Y'},
        {"X" + std::string(8, ' ') + "Y", 1, 8, ' ', 'Y'},
        {"X" + std::string(9, ' ') + "Y", 1, 9, ' ', 'Y'},
        {"X" + std::string(40, ' ') + "Y", 1, 40, ' ', 'Y'},
        {"X" + std::string(137, ' '), 1, 137, ' ', 0},
        {std::string(130, 'A') + std::string(5, ' ') + "B", 130, 134, ' ', 'B'},
    };
    for (const skip_case& c : cases) {
        line_fixture f;
        f.set_line(c.text);
        for (int i = 0; i < c.steps; ++i) next_char(f.run);
        skip_blanks(f.run);
        EXPECT_EQ(f.run.line.pos, c.pos) << c.text;
        EXPECT_EQ(f.run.line.ch, c.ch) << c.text;
        next_char(f.run);
        EXPECT_EQ(f.run.line.ch, c.following) << c.text;
    }
}

// Names are compared and hashed eight characters at a time: names on both sides of each step,
// and pairs that differ only in their last character, scanned from a line (in lower case,
// folded) find the records find_or_enter made for them.
TEST(ScanSymbol, NamesOfEveryLengthFindTheirOwnRecords) {
    options opts;
    opts.label_length = 32;
    line_fixture f(4000, opts);
    for (int length : {1, 2, 7, 8, 9, 15, 16, 17, 23, 24, 25, 31, 32}) {
        std::string name;
        for (int i = 0; i < length; ++i) name += static_cast<char>('A' + i % 26);
        std::string twin = name;
        twin.back() = twin.back() == 'Z' ? 'Y' : 'Z';
        symbol_record* record = f.run.symbols.find_or_enter(name, 1, sym_defined);
        symbol_record* twin_record = f.run.symbols.find_or_enter(twin, 2, sym_defined);
        ASSERT_NE(record, twin_record) << name;
        for (auto [text, expected] : {std::pair{name, record}, std::pair{twin, twin_record}}) {
            std::string lower = text;
            for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
            f.start_at(lower + ",X");
            EXPECT_EQ(scan_symbol(f.run), expected) << text;
            EXPECT_EQ(f.run.line.ch, ',') << text;
            EXPECT_EQ(f.run.line.error_flags, 0) << text;
        }
    }
    EXPECT_EQ(f.run.symbols.symbol_count(), 26);
    // Many names that share their first word (or two), so that they meet in the index.
    std::vector<symbol_record*> records;
    for (int i = 0; i < 1500; ++i) {
        const std::string prefix = i % 2 ? "PREFIXED" : "LONGERPREFIXWORD";
        records.push_back(f.run.symbols.find_or_enter(prefix + std::to_string(i), 0, 0));
    }
    for (int i = 0; i < 1500; ++i) {
        const std::string name = (i % 2 ? "PREFIXED" : "LONGERPREFIXWORD") + std::to_string(i);
        f.start_at(name);
        ASSERT_EQ(scan_symbol(f.run), records[i]) << name;
        ASSERT_EQ(records[i]->name_view(), name);
    }
    EXPECT_EQ(f.run.symbols.symbol_count(), 26 + 1500);
    // One character more than the label length: flag L, the scan stops on that character.
    f.start_at(std::string(32, 'Q') + "R,X");
    EXPECT_EQ(scan_symbol(f.run), nullptr);
    EXPECT_EQ(f.run.line.error_flags, flag_label);
    EXPECT_EQ(f.run.line.ch, 'R');
}

}  // namespace
}  // namespace kestrel
