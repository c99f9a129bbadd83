// The check verb: every object file of the golden tests is sound, and each kind of damage to a
// copy is reported on standard error as FILE:RECORD:COLUMN: what is wrong, with status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "kestrel/objtool/tests/objtool_test_support.h"

namespace kestrel::objtool::testing {
namespace {

namespace fs = std::filesystem;

// The name is relative to the golden folder and may contain subfolders.
std::string read_golden(const std::string& name) {
    return read_file(std::string(GOLDEN_DIR) + "/" + name);
}

// Walks the golden folder itself, so a newly added object file is tested without a change here.
TEST(Check, EveryGoldenObjectFileIsSound) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(GOLDEN_DIR)) {
        if (entry.path().extension() != ".OBJ") continue;
        ++files;
        const std::string path = entry.path().string();
        auto r = run_tool({"check", path});
        EXPECT_EQ(r.status, 0) << r.out;
        // Goes back to a relative path because read_golden puts the folder in front again.
        const std::string bytes = read_golden(fs::relative(entry.path(), GOLDEN_DIR).string());
        // Text form: one line per record, the closing line, the end byte.
        const bool text = bytes[0] != '\x01';
        // The closing line has a line end too, hence the minus one. In the compressed form a word
        // may contain the byte of a line end, so counting would mislead and the number is left
        // out.
        const std::string records =
            text ? std::to_string(std::count(bytes.begin(), bytes.end(), '\n') - 1) : "";
        // The 6 is the length of ": ok, ". Only this prefix is compared, since the rest of the
        // line depends on the file.
        EXPECT_EQ(r.out.substr(0, path.size() + 6 + records.size()), path + ": ok, " + records)
            << r.out;
    }
    // Without a lower limit, an empty or wrong folder would pass with nothing checked.
    EXPECT_GE(files, 12);
}

// Replaces `length` characters at 1-based `column` of line `line` (0 = first) by `text`.
std::function<void(std::string&)> at(int line, size_t column, size_t length, std::string text) {
    // Captures by value, because the function is called long after the arguments are gone.
    return [=](std::string& file) {
        size_t start = 0;
        // Each step moves to the character after the next line end; the file must have that many
        // lines.
        for (int i = 0; i < line; ++i) start = file.find('\n', start) + 1;
        // replace stops at the end of the string, so a length of 1000 cuts off everything from
        // that column on. An empty text deletes.
        file.replace(start + column - 1, length, text);
    };
}

// A text record from its fields, with the checksum worked out here.
std::string record_line(const std::string& body, int sequence) {
    // The reader adds the '7' to its sum before it compares, so the sum starts with it here.
    unsigned sum = '7';
    for (unsigned char c : body) sum += c;
    char tail[16];
    std::snprintf(tail, sizeof tail, "7%04XF", (0x10000 - (sum & 0xFFFF)) & 0xFFFF);
    std::string line = body + tail;
    char number[8];
    std::snprintf(number, sizeof number, "%04d\n", sequence);
    // The body may have at most 67 characters: with the six of the tail it then reaches column 73,
    // and the unsigned subtraction stays at zero or above.
    return line + std::string(73 - line.size(), ' ') + number;
}

TEST(Check, EachKindOfDamageIsNamed) {
    const std::string closing =
        ":      FILL      12-22-26  10:52:51    KESTREL v2.1" + std::string(25, ' ') + "0001\n";
    const std::string beyond63 =
        record_line("00000FILL    60000NAME  60000NAME  60000NAME  B0000B0000B0000B0000", 0);
    const struct {
        const char* what;
        std::string original;  // golden file name, or the file itself
        std::function<void(std::string&)> damage;
        std::string expected;  // FILE stands for the damaged copy's path
    } cases[] = {
        {"checksum digit", "crossref/XREF.OBJ", at(0, 65, 1, "3"),
         "FILE:0:65: checksum >3224 does not match the record (>F224)"},
        {"data digit", "crossref/XREF.OBJ", at(1, 5, 1, "9"),
         "FILE:1:62: checksum >F2F9 does not match the record (>F2F8)"},
        {"lower-case digit", "crossref/XREF.OBJ", at(0, 16, 1, "a"),
         "FILE:0:16: 'a' is not a hexadecimal digit"},
        {"unknown tag", "crossref/XREF.OBJ", at(1, 1, 1, "Z"), "FILE:1:1: unknown tag 'Z'"},
        {"program start again", "crossref/XREF.OBJ", at(1, 1, 1, "0"),
         "FILE:1:1: program start field out of place"},
        {"sequence number", "crossref/XREF.OBJ", at(2, 77, 1, "5"),
         "FILE:2:74: sequence number 0005, expected 0002"},
        {"short record", "crossref/XREF.OBJ", at(0, 70, 1, ""),
         "FILE:0:1: record is 76 characters long, not 77"},
        {"padding", "crossref/XREF.OBJ", at(0, 71, 1, "X"), "FILE:0:71: padding is not blank"},
        {"end tag", "crossref/XREF.OBJ", at(0, 69, 1, "E"),
         "FILE:0:69: no end tag F after the checksum"},
        {"closing line count", "crossref/XREF.OBJ", at(4, 80, 1, "5"),
         "FILE:4:77: closing line counts 0005 records, the file has 0004"},
        {"closing line date", "crossref/XREF.OBJ", at(4, 18, 1, "x"),
         "FILE:4:16: closing line: bad date or time"},
        {"no closing line", "crossref/XREF.OBJ", at(4, 1, 82, ""), "FILE:4:1: no closing line"},
        {"text after the end", "crossref/XREF.OBJ", [](std::string& f) { f += "x"; },
         "FILE:4:1: text after the closing line"},
        {"cut inside a record", "crossref/XREF.OBJ", at(1, 30, 1000, ""),
         "FILE:1:1: the file ends inside a line (no line end)"},
        {"field beyond column 63", beyond63 + closing, nullptr,
         "FILE:0:62: field ends beyond column 63"},
        {"no program start", record_line("A0000B0001", 0) + closing, nullptr,
         "FILE:0:1: the file does not begin with a program start field"},
        {"data before a load address", compose_text({{'0', 2, "M"}, {'B', 1}}, "M"), nullptr,
         "FILE:0:14: data word before any load address"},
        {"odd load address", compose_text({{'0', 2, "M"}, {'A', 1}}, "M"), nullptr,
         "FILE:0:14: odd load address"},
        {"empty file", "", nullptr, "FILE:0:1: the file is empty"},
        {"compressed: unknown tag", "compressed/BINARY.OBJ", at(0, 12, 1, "Z"),
         "FILE:0:12: unknown tag 'Z'"},
        {"compressed: cut", "compressed/BINARY.OBJ", at(0, 20, 10000, ""),
         "FILE:0:18: the file ends inside a field"},
        {"compressed: record end", "compressed/BINARY.OBJ", at(0, 43, 1, ""),
         "FILE:0:46: record end is not F, 4 blanks, a sequence number and the line end"},
        {"compressed: sequence number", "compressed/BINARY.OBJ", at(0, 50, 1, "7"),
         "FILE:0:47: sequence number 0007, expected 0000"},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        std::string file = c.damage ? read_golden(c.original) : c.original;
        if (c.damage) c.damage(file);
        folder.write("DAMAGED.OBJ", file);
        const std::string path = folder.path("DAMAGED.OBJ");
        auto r = run_tool({"check", path});
        EXPECT_EQ(r.status, 1) << c.what;
        std::string expected = c.expected;
        expected.replace(0, 4, path);
        EXPECT_EQ(r.err, expected + "\n") << c.what;
        EXPECT_EQ(r.out, "") << c.what;
    }
}

TEST(Check, ReportsEveryDamagedRecordAndGoesOnWithTheNextFile) {
    temp_folder folder;
    std::string file = read_golden("crossref/XREF.OBJ");
    at(0, 16, 1, "a")(file);
    at(2, 77, 1, "9")(file);
    folder.write("TWO.OBJ", file);
    fs::create_directory(folder.dir() / "DIR.OBJ");
    const std::string good = std::string(GOLDEN_DIR) + "/prog/PROG.OBJ";
    auto r = run_tool(
        {"check", folder.path("TWO.OBJ"), folder.path("DIR.OBJ"), folder.path("NONE.OBJ"), good});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, folder.path("TWO.OBJ") + ":0:16: 'a' is not a hexadecimal digit\n" +
                         folder.path("TWO.OBJ") + ":2:74: sequence number 0009, expected 0002\n" +
                         "kestrel-obj: " + folder.path("DIR.OBJ") + ": not a regular file\n" +
                         "kestrel-obj: " + folder.path("NONE.OBJ") + ": cannot open\n");
    EXPECT_EQ(r.out, good + ": ok, 1 records, 1 words, module PROG\n");
}

// Fields that fill exactly `records` records: the program start and 10 fields in the first, 12
// in every other; a load address every 1000 words keeps the words below >10000. No byte of a
// word is a line end, so that the records of the compressed form can be found by line.
std::vector<field> filling(int records) {
    std::vector<field> fields = {{'0', 0, "MANY"}};
    const int count = 10 + 12 * (records - 1);
    for (int i = 0; i < count; ++i) {
        if (i % 1000 == 0) {
            fields.push_back({'9', 0});
        } else {
            fields.push_back({'B', static_cast<uint16_t>(0x4141 + i % 50)});
        }
    }
    return fields;
}

// Replaces the first `length` bytes of the sequence number of line `line` by `text`.
std::function<void(std::string&)> sequence_of(int line, size_t length, std::string text) {
    return [=](std::string& file) {
        size_t end = 0;
        for (int i = 0; i <= line; ++i) end = file.find('\n', end) + 1;
        file.replace(end - 1 - length, length, text);
    };
}

// From record 10000 on the sequence number has five digits and a text record 78 characters;
// after 65535 it starts again at 0000, as the writer counts it in 16 bits. A full record holds
// 12 fields: 60 columns, the end tag at 65, 7 blanks; in the compressed form the 36 bytes of the
// fields, F at 37, the blanks at 38 to 44, the sequence number from column 45.
TEST(Check, SequenceNumbersOfFiveDigitsAndTheirWrap) {
    const struct {
        const char* what;
        int records;
        bool compressed;
        std::function<void(std::string&)> damage;
        std::string expected;  // FILE stands for the path; "ok" for a sound file
    } cases[] = {
        {"10001 records", 10001, false, nullptr, "ok"},
        {"10001 records, compressed", 10001, true, nullptr, "ok"},
        {"65537 records", 65537, false, nullptr, "ok"},
        {"record 10000 numbered 0000", 10001, false, sequence_of(10000, 5, "0000"),
         "FILE:10000:1: record is 77 characters long, not 78"},
        {"record 10000 numbered 10001", 10001, false, sequence_of(10000, 5, "10001"),
         "FILE:10000:74: sequence number 10001, expected 10000"},
        {"compressed record 10000 numbered 10010", 10001, true, sequence_of(10000, 5, "10010"),
         "FILE:10000:45: sequence number 10010, expected 10000"},
        {"compressed record 10000 numbered 0000", 10001, true, sequence_of(10000, 5, "0000"),
         "FILE:10000:45: record end is not F, 7 blanks, a sequence number and the line end"},
        {"record 65536 numbered 65536", 65537, false, sequence_of(65536, 4, "65536"),
         "FILE:65536:1: record is 78 characters long, not 77"},
        {"closing line counts 10000", 10001, false, sequence_of(10001, 5, "10000"),
         "FILE:10001:77: closing line counts 10000 records, the file has 10001"},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        const std::vector<field> fields = filling(c.records);
        std::string file =
            c.compressed ? compose_compressed(fields, "MANY") : compose_text(fields, "MANY");
        if (c.damage) c.damage(file);
        folder.write("MANY.OBJ", file);
        const std::string path = folder.path("MANY.OBJ");
        const auto r = run_tool({"check", path});
        if (std::string(c.expected) == "ok") {
            EXPECT_EQ(r.status, 0) << c.what << r.err;
            EXPECT_EQ(r.out.substr(0, r.out.find(" words")),
                      path + ": ok, " + std::to_string(c.records) + " records, " +
                          std::to_string(fields.size() - 1 - (fields.size() - 2) / 1000 - 1))
                << c.what;
            continue;
        }
        std::string expected = c.expected;
        expected.replace(0, 4, path);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.err, expected + "\n") << c.what;
    }
}

}  // namespace
}  // namespace kestrel::objtool::testing
