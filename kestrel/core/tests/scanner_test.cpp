#include "kestrel/core/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/expression.h"
#include "kestrel/core/fatal_error.h"
#include "kestrel/core/symbol_table.h"
#include "kestrel/core/tests/test_support.h"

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

// After names of one to seven characters every printable character either goes on with the name
// (a symbol character) or ends it, with the name folded unless case matters; a name at the end
// of the longest line; and names over a short length limit (flag L, stopped on the character
// over the limit).
TEST(ScanSymbol, ShortNamesEndAtTheFirstCharacterThatIsNoSymbolCharacter) {
    for (bool case_sensitive : {false, true}) {
        options opts;
        opts.case_sensitive = case_sensitive;
        opts.label_length = 32;
        line_fixture f(4000, opts);
        const auto as_stored = [&](std::string name) {
            if (!case_sensitive)
                for (char& c : name)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            return name;
        };
        for (int length : {1, 2, 6, 7}) {
            for (int c = 0x20; c <= 0x7E; ++c) {
                const std::string name =
                    std::string(static_cast<std::size_t>(length - 1), 'k') + "Q";
                const std::string text = name + static_cast<char>(c) + "z,";
                f.start_at(text);
                symbol_record* sym = scan_symbol(f.run);
                ASSERT_NE(sym, nullptr) << text;
                const bool goes_on = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                                     (c >= 'a' && c <= 'z') || c == '_' || c == '$';
                EXPECT_EQ(sym->name_view(),
                          as_stored(goes_on ? text.substr(0, text.size() - 1) : name))
                    << text;
                EXPECT_EQ(f.run.line.ch, goes_on ? ',' : c) << text;
                EXPECT_EQ(f.run.line.error_flags, 0) << text;
            }
        }
        const std::string last_line = std::string(clean_line_size - 4, ' ') + "ab1";
        f.set_line(last_line);
        for (int i = 0; i < clean_line_size - 3; ++i) next_char(f.run);
        symbol_record* sym = scan_symbol(f.run);
        ASSERT_NE(sym, nullptr);
        EXPECT_EQ(sym->name_view(), as_stored("ab1"));
        EXPECT_EQ(f.run.line.ch, 0);
    }
    for (int limit : {1, 2, 6}) {
        options opts;
        opts.label_length = limit;
        line_fixture f(4000, opts);
        f.start_at("ABCDEFG ");
        EXPECT_EQ(scan_symbol(f.run), nullptr) << limit;
        EXPECT_EQ(f.run.line.error_flags, flag_label) << limit;
        EXPECT_EQ(f.run.line.ch, "ABCDEFG"[limit]) << limit;
        f.start_at(std::string("ABCDEFG").substr(0, static_cast<std::size_t>(limit)) + " ");
        symbol_record* sym = scan_symbol(f.run);
        ASSERT_NE(sym, nullptr) << limit;
        EXPECT_EQ(sym->name_view().size(), static_cast<std::size_t>(limit));
        EXPECT_EQ(f.run.line.ch, ' ');
    }
}

// The register records are kept at hand, but once T symbols exist scanning a register name is
// fatal as for any other name: when the names entered fill the table and when the registers alone
// do.
TEST(ScanSymbol, RegisterNamesInAFullTableAreFatal) {
    struct full_case {
        int table_size;
        std::vector<std::string> names;  // entered after the registers
        bool case_sensitive;
    };
    const full_case cases[] = {
        {19, {"A1", "A2", "A3"}, false},
        {16, {}, false},
        {33, {"A1"}, true},
    };
    for (const full_case& c : cases) {
        for (const std::string text : {"R1,R2", "r15 ", "R9+1"}) {
            for (bool through_expression : {false, true}) {
                options opts;
                opts.case_sensitive = c.case_sensitive;
                line_fixture f(c.table_size, opts);
                f.run.symbols.predefine_registers(c.case_sensitive);
                for (const std::string& name : c.names) f.run.symbols.find_or_enter(name, 0, 0);
                ASSERT_EQ(f.run.symbols.symbol_count(), c.table_size);
                f.start_at(text);
                try {
                    if (through_expression)
                        eval_register(f.run);
                    else
                        scan_symbol(f.run);
                    ADD_FAILURE() << "no overflow for " << text << " in " << c.table_size;
                } catch (const fatal_error& e) {
                    EXPECT_STREQ(e.what(), "Symbol table overflow");
                }
            }
        }
    }
    // One slot free: the register names are found.
    line_fixture f(17);
    f.run.symbols.predefine_registers(false);
    f.start_at("r15,");
    symbol_record* sym = scan_symbol(f.run);
    ASSERT_NE(sym, nullptr);
    EXPECT_EQ(sym->name_view(), "R15");
    f.start_at("R7,");
    EXPECT_EQ(eval_register(f.run), 7);
    EXPECT_EQ(f.run.line.ch, ',');
    EXPECT_EQ(f.run.symbols.symbol_count(), 16);
}

}  // namespace
}  // namespace kestrel
