/*
 * Tests the checker itself on object files built by hand, so that the writer tests can rely on it.
 * One valid text file is accepted and then damaged one place at a time. Two more files are
 * assembled in the test bodies: one with a field too far right, one in the compressed form.
 */
#include "kestrel/output/tests/object_checker.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel::testing {
namespace {

// The checksum 7FA0F is the two's complement of the character sum up to and including the 7: the
// sum is 0x05F1, and 0x10000 - 0x05F1 = 0xFA0F. Changing any character before it means working it
// out again.
const std::string record0 =
    "00002PROG    A0000B1234A00027FA0FF                                       0000\n";
const std::string banner = "  03-05-95  14:07:09    KESTREL v2.1" + std::string(25, ' ');
const std::string closing = ":      PROG    " + banner + "0001\n";

std::string valid_file() {
    return record0 + closing + "\xFF";
}

TEST(ObjectChecker, AcceptsAWellFormedFileAndReadsItsFields) {
    object_check check = check_text_object(valid_file(), true);
    ASSERT_TRUE(check.ok) << check.problem;
    ASSERT_EQ(check.fields.size(), 4u);
    EXPECT_EQ(check.fields[0].tag, '0');
    EXPECT_EQ(check.fields[0].word, 2);
    EXPECT_EQ(check.fields[0].name, "PROG    ");
    EXPECT_EQ(check.fields[2].tag, 'B');
    EXPECT_EQ(check.fields[2].word, 0x1234);
    EXPECT_EQ(check.records, 1);
}

// Each case damages the valid file in one place; the checker must notice.
TEST(ObjectChecker, RejectsDamagedFiles) {
    // Offsets count from the start of the file. The record takes 78 bytes with its line end, so 78
    // + n is byte n of the closing line, and 78 + 81 is the end byte. An empty replacement
    // deletes.
    const struct {
        const char* what;
        size_t at;
        std::string replacement;
        size_t length;
    } cases[] = {
        {"checksum digit", 30, "E", 1},  {"data digit", 19, "3", 1},
        {"sequence number", 76, "1", 1}, {"padding blank removed", 40, "", 1},
        {"blank replaced", 50, "X", 1},  {"unknown tag", 13, "Z", 1},
        {"lower-case hex", 19, "a", 1},  {"record count in closing line", 78 + 79, "2", 1},
        {"end byte", 78 + 81, "", 1},    {"date", 78 + 19, "x", 1},
    };
    for (const auto& c : cases) {
        std::string damaged = valid_file();
        damaged.replace(c.at, c.length, c.replacement);
        EXPECT_FALSE(check_text_object(damaged, true).ok) << c.what;
    }
}

TEST(ObjectChecker, RejectsAFieldThatEndsBeyondColumn63) {
    // Three symbol fields and four words after the start field: the last word
    // would end at column 66.
    std::string body = "00000FILL    ";
    for (int i = 0; i < 3; ++i) body += "60000NAME  ";
    for (int i = 0; i < 4; ++i) body += "B0000";
    // The checksum is made correct, so the column is the one thing left to reject: 13 + 3 * 11 + 4
    // * 5 = 66.
    unsigned sum = '7';
    for (char c : body) sum += static_cast<unsigned char>(c);
    char tail[80];
    snprintf(tail, sizeof tail, "7%04XF", (0x10000 - (sum & 0xFFFF)) & 0xFFFF);
    std::string line = body + tail;
    line += std::string(73 - line.size(), ' ') + "0000\n";
    const std::string file = line + ":      FILL    " + banner + "0001\n";
    object_check check = check_text_object(file, false);
    EXPECT_FALSE(check.ok);
    EXPECT_NE(check.problem.find("beyond"), std::string::npos) << check.problem;
}

TEST(ObjectChecker, ReadsTheCompressedForm) {
    std::string file(
        "\x01\x00\x02"
        "PROG    A\x00\x00"
        "B\x12\x34",
        17);
    // Padding is counted in text columns, with room for the checksum that isn't written: 23 for
    // the fields, 5 for the checksum and 1 for the F leave 44 blanks up to column 73.
    file += "F" + std::string(72 - 28, ' ') + "0000\n" + closing;
    object_check check = check_compressed_object(file);
    ASSERT_TRUE(check.ok) << check.problem;
    ASSERT_EQ(check.fields.size(), 3u);
    EXPECT_EQ(check.fields[2].word, 0x1234);

    std::string short_padding = file;
    short_padding.erase(20, 1);
    EXPECT_FALSE(check_compressed_object(short_padding).ok);
}

}  // namespace
}  // namespace kestrel::testing
