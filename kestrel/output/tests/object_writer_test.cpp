/*
 * Tests the object writer below the level of assembly: the tests attach it to a temporary stream,
 * start a module, write fields, end the record and write the module line, in that order. The
 * output is compared with literal bytes or parsed by the object checker, which gives the record
 * number of every field. Many tests aim at the columns where a record has to break, in both forms.
 * The last one covers the choice of symbol tags, which needs no writer.
 */
#include "kestrel/output/object_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "kestrel/core/symbol_table.h"
#include "kestrel/output/tests/object_checker.h"
#include "kestrel/output/tests/temp_stream.h"

namespace kestrel {
namespace {

using testing::check_compressed_object;
using testing::check_text_object;
using testing::object_check;
using testing::temp_stream;

// tm counts years from 1900 and months from 0, so 95 and 2 print as 03-05-95. The rest stays zero.
std::tm fixed_time() {
    std::tm t{};
    t.tm_year = 95;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    return t;
}

// Builds the expected closing line: the name is padded to eight characters, and the empty string
// printed with %25s gives the 25 blanks before the four-digit sequence number.
std::string module_line(const char* name, int sequence) {
    char line[128];
    snprintf(line, sizeof line, ":      %-8s  03-05-95  14:07:09    KESTREL v2.1%25s%04d\n", name,
             "", sequence);
    return line;
}

TEST(ObjectWriter, SmallestModuleGivesTheWorkedRecord) {
    temp_stream out;
    object_writer writer;
    // The two flags are the compressed form and the K tag, in that order.
    writer.attach(out.file(), false, false);
    writer.start_module(2, "PROG");
    writer.write_field('A', 0x0000);
    writer.write_field('B', 0x1234);
    writer.write_field('A', 0x0002);
    writer.end_record();
    writer.write_module_line("PROG    ", fixed_time());
    // The fields end at column 28. The checksum and the F bring the record to 34, 39 blanks fill
    // it to 73, and the sequence number follows. The closing line takes the next number, 1.
    const std::string expected =
        "00002PROG    A0000B1234A00027FA0FF                                       0000\n" +
        module_line("PROG    ", 1);
    EXPECT_EQ(out.contents(), expected);
    EXPECT_TRUE(check_text_object(out.contents(), false).ok);
}

TEST(ObjectWriter, KTagReplacesTheStartTagInTextFormOnly) {
    // The compressed form wins over the K tag: its start byte is 0x01 with or without it.
    const struct {
        bool compressed;
        bool k_tag;
        char first;
    } cases[] = {{false, false, '0'}, {false, true, 'K'}, {true, false, 0x01}, {true, true, 0x01}};
    for (const auto& c : cases) {
        temp_stream out;
        object_writer writer;
        writer.attach(out.file(), c.compressed, c.k_tag);
        writer.start_module(0x10, "M");
        writer.end_record();
        writer.flush();  // closed records are held until then
        EXPECT_EQ(out.contents()[0], c.first);
    }
}

// Fills records with word fields and checks where each record breaks.
TEST(ObjectWriter, WordFieldsStartBeforeColumn59) {
    temp_stream out;
    object_writer writer;
    writer.attach(out.file(), false, false);
    writer.start_module(0, "FILL");
    for (int i = 0; i < 30; ++i) writer.write_field('B', static_cast<uint16_t>(i));
    writer.end_record();
    writer.write_module_line("FILL    ", fixed_time());
    object_check check = check_text_object(out.contents(), false);
    ASSERT_TRUE(check.ok) << check.problem;
    // Start field (13 columns) and 10 words end at 63; later records hold 12 words.
    ASSERT_EQ(check.fields.size(), 31u);
    // In the first record the tenth word starts at 58, the last column allowed. In a later record
    // the twelfth starts at 55 and a thirteenth would start at 60, so it moves on. The 30 words
    // split as 10, 12 and 8, and field 0 is the start field.
    EXPECT_EQ(check.fields[10].record, 0);
    EXPECT_EQ(check.fields[11].record, 1);
    EXPECT_EQ(check.fields[22].record, 1);
    EXPECT_EQ(check.fields[23].record, 2);
    EXPECT_EQ(check.records, 3);
}

// The code words of a line, in groups of one to four words from every column, over many records
// and several buffers, give the file that single fields give.
TEST(ObjectWriter, CodeWordsInGroupsGiveTheFieldsOneByOne) {
    // Groups of three overshoot the limit and write 4002 words, but both writers get the same
    // ones, since they are fed in the same loop.
    for (int group = 1; group <= 4; ++group) {
        temp_stream by_group;
        temp_stream by_field;
        object_writer grouped;
        object_writer single;
        grouped.attach(by_group.file(), false, false);
        single.attach(by_field.file(), false, false);
        grouped.start_module(0, "GROUPS");
        single.start_module(0, "GROUPS");
        uint16_t words[4];
        bool relocatable[4];
        for (int n = 0; n < 4000; n += group) {
            for (int i = 0; i < group; ++i) {
                // The odd multiplier, cut to 16 bits, gives words that differ from each other over
                // the whole run, so a lost or swapped word shows up in the comparison.
                words[i] = static_cast<uint16_t>((n + i) * 0x1F3D);
                relocatable[i] = (n + i) % 3 == 0;
                single.write_field(relocatable[i] ? 'C' : 'B', words[i]);
            }
            grouped.write_code_words(words, relocatable, group);
            // Comparing columns after each group stops the test at the first group that breaks a
            // record differently, not at the end of a long file.
            ASSERT_EQ(grouped.column(), single.column()) << group << " " << n;
        }
        grouped.end_record();
        single.end_record();
        grouped.write_module_line("GROUPS  ", fixed_time());
        single.write_module_line("GROUPS  ", fixed_time());
        EXPECT_EQ(by_group.contents(), by_field.contents()) << group;
        object_check check = check_text_object(by_group.contents(), false);
        EXPECT_TRUE(check.ok) << check.problem;
        // Makes sure the run is long enough to pass several buffers: 4000 words take 334 records
        // of 78 bytes, or 26052 bytes, against the 24576 asked for here.
        EXPECT_GT(by_group.contents().size(), 3u * 8192u);
    }
}

TEST(ObjectWriter, SymbolFieldsStartBeforeColumn53) {
    const struct {
        int words_before;
        int symbol_record;
    } cases[] = {{7, 0}, {8, 1}};
    // A symbol field takes 11 columns, so one that starts at 52 ends at 63, the same limit as for
    // words. After seven words the column is 13 + 35 = 48 and the symbol fits; after eight it is
    // 53 and a new record begins.
    for (const auto& c : cases) {
        temp_stream out;
        object_writer writer;
        writer.attach(out.file(), false, false);
        writer.start_module(0, "SYMS");
        for (int i = 0; i < c.words_before; ++i) writer.write_field('B', 0);
        writer.write_symbol_field('5', 0x0102, "ENTRYPOINT");
        writer.end_record();
        writer.write_module_line("SYMS    ", fixed_time());
        object_check check = check_text_object(out.contents(), false);
        ASSERT_TRUE(check.ok) << check.problem;
        const auto& symbol = check.fields.back();
        EXPECT_EQ(symbol.tag, '5');
        EXPECT_EQ(symbol.word, 0x0102);
        // The ten-character name is cut to six.
        EXPECT_EQ(symbol.name, "ENTRYP");
        EXPECT_EQ(symbol.record, c.symbol_record) << c.words_before;
    }
}

TEST(ObjectWriter, CompressedFormWritesRawWordsAndNoChecksum) {
    temp_stream out;
    object_writer writer;
    writer.attach(out.file(), true, false);
    // The words hold line feed and carriage return bytes, so a reader that split records at line
    // ends would fail on this file.
    writer.start_module(0x0A0D, "BIN");
    writer.write_field('A', 0x0000);
    writer.write_field('B', 0x0A46);  // a line feed and an "F" inside a word
    writer.write_symbol_field('4', 0x0000, "EXT");
    writer.end_record();
    writer.write_module_line("BIN     ", fixed_time());
    const std::string text = out.contents();
    // The length is given because the literal holds zero bytes. It is split after \x0D because the
    // B that follows is a hex digit and would be read as part of the escape.
    const std::string start(
        "\x01\x0A\x0D"
        "BIN     A\0\0B\x0A\x46",
        17);
    EXPECT_EQ(text.substr(0, 17), start);
    object_check check = check_compressed_object(text);
    ASSERT_TRUE(check.ok) << check.problem;
    ASSERT_EQ(check.fields.size(), 4u);
    EXPECT_EQ(check.fields[0].word, 0x0A0D);
    EXPECT_EQ(check.fields[2].word, 0x0A46);
    EXPECT_EQ(check.fields[3].name, "EXT   ");
    // Looks for the checksum tag 7 in the record alone. The closing line has to be cut off first,
    // as its time, 14:07:09, holds a 7.
    EXPECT_EQ(text.substr(0, text.find(":      BIN")).find('7'), std::string::npos);
}

TEST(ObjectWriter, CompressedRecordsBreakAtTheSameFieldsAsText) {
    object_check forms[2];
    for (int compressed = 0; compressed < 2; ++compressed) {
        temp_stream out;
        object_writer writer;
        writer.attach(out.file(), compressed != 0, false);
        writer.start_module(0, "SAME");
        for (int i = 0; i < 20; ++i) {
            writer.write_field('C', static_cast<uint16_t>(i * 2));
            // Symbol fields are mixed in so that both column limits come into play. The first
            // symbol goes from 38 to 49, two more words reach 59, and the word for i = 7 opens the
            // second record. A compressed word has just three bytes, so breaking by byte count
            // would give other records.
            if (i % 5 == 4) writer.write_symbol_field('G', static_cast<uint16_t>(i), "LOCAL");
        }
        writer.end_record();
        writer.write_module_line("SAME    ", fixed_time());
        forms[compressed] = compressed ? check_compressed_object(out.contents())
                                       : check_text_object(out.contents(), false);
        ASSERT_TRUE(forms[compressed].ok) << forms[compressed].problem;
    }
    ASSERT_EQ(forms[0].fields.size(), forms[1].fields.size());
    for (size_t i = 1; i < forms[0].fields.size(); ++i) {
        EXPECT_EQ(forms[0].fields[i].record, forms[1].fields[i].record) << i;
        EXPECT_EQ(forms[0].fields[i].word, forms[1].fields[i].word) << i;
    }
}

// The writer is attached once and used for two modules, as over two passes. FIRST fills four
// records, so anything left of it behind the shorter SECOND would upset the check, and so would a
// sequence number that didn't go back to 0.
TEST(ObjectWriter, EveryModuleStartRewritesTheFile) {
    temp_stream out;
    object_writer writer;
    writer.attach(out.file(), false, false);
    writer.start_module(0, "FIRST");
    for (int i = 0; i < 40; ++i) writer.write_field('B', 1);
    writer.end_record();
    writer.write_module_line("FIRST   ", fixed_time());
    writer.start_module(2, "SECOND");
    writer.end_record();
    writer.write_module_line("SECOND  ", fixed_time());
    object_check check = check_text_object(out.contents(), false);
    ASSERT_TRUE(check.ok) << check.problem;
    EXPECT_EQ(check.records, 1);
    EXPECT_EQ(check.fields[0].name, "SECOND  ");
}

// With a null file the module is still counted: ending the first record takes the sequence from 0
// to 1.
TEST(ObjectWriter, WithoutFileNothingIsWrittenButSequenceAdvances) {
    object_writer writer;
    writer.attach(nullptr, false, false);
    writer.start_module(0, "NONE");
    writer.end_record();
    EXPECT_EQ(writer.sequence(), 1);
}

TEST(ObjectWriter, SymbolTagsFollowDefinitionReferenceAndRelocation) {
    // Relocatable symbols get 5, 3 or G, and the others 6, 4 or H, for definitions, references and
    // locals. A definition together with a reference is invalid even if the symbol isn't defined.
    // The local switch matters only for symbols that are neither, and module, XOP and predefined
    // names give no field even with it on. Where there is no field, the tag has to be 0.
    const struct {
        uint16_t flags;
        bool local;
        symbol_tag_result result;
        char tag;
    } cases[] = {
        {sym_external_definition | sym_defined | sym_relocatable, false, symbol_tag_result::field,
         '5'},
        {sym_external_definition | sym_defined, false, symbol_tag_result::field, '6'},
        // A DEF name that no line defined: no definition, a local symbol under S.
        {sym_external_definition, false, symbol_tag_result::none, 0},
        {sym_external_definition, true, symbol_tag_result::field, 'H'},
        {sym_external_reference | sym_relocatable, false, symbol_tag_result::field, '3'},
        {sym_external_reference, true, symbol_tag_result::field, '4'},
        {sym_external_definition | sym_external_reference, false, symbol_tag_result::invalid_flags,
         0},
        {sym_relocatable, false, symbol_tag_result::none, 0},
        {sym_relocatable, true, symbol_tag_result::field, 'G'},
        {0, true, symbol_tag_result::field, 'H'},
        {sym_module_name, true, symbol_tag_result::none, 0},
        {sym_xop_name, true, symbol_tag_result::none, 0},
        {sym_predefined, true, symbol_tag_result::none, 0},
    };
    for (const auto& c : cases) {
        symbol_tag_choice choice = choose_symbol_tag(c.flags, c.local);
        EXPECT_EQ(choice.result, c.result) << std::hex << c.flags;
        EXPECT_EQ(choice.tag, c.tag) << std::hex << c.flags;
    }
}

}  // namespace
}  // namespace kestrel
