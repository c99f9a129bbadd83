#include "source_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "error_flags.h"
#include "test_support.h"

namespace kestrel {
namespace {

using testing::line_fixture;
using testing::scratch_dir;
using testing::source_fixture;

std::string cleaned(const std::string& raw) {
    char out[clean_line_size];
    clean_line(raw.data(), raw.size(), out, sizeof out);
    return out;
}

TEST(CleanLine, Cases) {
    struct clean_case {
        std::string raw;
        std::string text;
    };
    const clean_case cases[] = {
        {"MOV R1,R2\n", "MOV R1,R2"},
        {"\tMOV", "        MOV"},
        {"ABC\tX", "ABC     X"},
        {"ABCDEFGH\tX", "ABCDEFGH        X"},
        {"A\r\n", "A"},
        {std::string("AB\0CD\n", 6), "AB"},
        {"A\x01\x7F\x80\xFF"
         "B",
         "AB"},
        {"~ !", "~ !"},
        {"", ""},
        {std::string("\0AB", 3), ""},
        // Text behind 16 tabs (128 columns) is cut at the end of the line buffer.
        {std::string(16, '\t') + "ABCDEFGHIJKL", std::string(128, ' ') + "ABCDEFGHIJ"},
        {std::string(130, 'A') + "\tB", std::string(136, 'A').replace(130, 6, 6, ' ') + "B"},
    };
    for (const clean_case& c : cases) EXPECT_EQ(cleaned(c.raw), c.text) << c.raw;
}

TEST(CleanLine, TabsNeverOverrunTheLine) {
    std::string tabs(129, '\t');
    std::string text = cleaned(tabs);
    EXPECT_EQ(text.size(), static_cast<std::size_t>(clean_line_size - 1));
    EXPECT_EQ(text.find_first_not_of(' '), std::string::npos);
}

// Reads every line as "number tag text".
std::vector<std::string> read_all(assembler_run& run) {
    std::vector<std::string> lines;
    while (read_line(run))
        lines.push_back(std::to_string(run.line.number) + run.line.tag + run.line.text);
    return lines;
}

TEST(ReadLine, LongLinesCrLfAndMissingNewline) {
    scratch_dir dir;
    std::string long_line(200, 'x');
    std::string path = dir.write("MAIN.ASM", long_line + "\nA\r\nB\tC\nLAST");
    source_fixture f(path, 1);
    std::vector<std::string> lines = read_all(f.run);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "1 " + std::string(129, 'x'));
    EXPECT_EQ(lines[1], "2 " + std::string(71, 'x'));
    EXPECT_EQ(lines[2], "3 A");
    EXPECT_EQ(lines[3], "4 B       C");
    EXPECT_EQ(lines[4], "5 LAST");
    EXPECT_EQ(f.run.source.lines_read, 6u);  // the end of the file is counted too
    EXPECT_FALSE(read_line(f.run));
}

// A NUL ends the cleaned text but not the line read: the rest up to the line feed is dropped,
// and a line that begins with a NUL is an empty line, not the end of the file.
TEST(ReadLine, NulBytesEndTheTextNotTheLine) {
    scratch_dir dir;
    std::string text("\0AB\nCD\0EF\nGH\n", 13);
    source_fixture f(dir.write("NUL.ASM", text), 1);
    std::vector<std::string> lines = read_all(f.run);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1 ");
    EXPECT_EQ(lines[1], "2 CD");
    EXPECT_EQ(lines[2], "3 GH");
}

TEST(ReadLine, BinaryGarbageIsReadSafely) {
    scratch_dir dir;
    std::string bytes;
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    source_fixture f(dir.write("JUNK.ASM", bytes), 1);
    std::vector<std::string> lines = read_all(f.run);
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines)
        for (char c : line.substr(line.find(' ') + 1)) EXPECT_TRUE(c >= 0x20 && c <= 0x7E);
}

TEST(CopyFiles, NestedTagsAndLineNumbers) {
    scratch_dir dir;
    std::string inner = dir.write("INNER.ASM", "I1\nI2\n");
    std::string middle = dir.write("MIDDLE.ASM", "M1\n");
    std::string second = dir.write("SECOND.ASM", "S1\n");
    source_fixture f(dir.write("MAIN.ASM", "A1\nA2\nA3\nA4\n"), 1);

    std::vector<std::string> lines;
    auto take = [&] {
        ASSERT_TRUE(read_line(f.run));
        lines.push_back(std::to_string(f.run.line.number) + f.run.line.tag + f.run.line.text);
    };
    take();  // A1
    EXPECT_EQ(open_copy_file(f.run, middle), 0);
    take();  // M1
    EXPECT_EQ(open_copy_file(f.run, inner), 0);
    take();  // I1
    take();  // I2
    take();  // back in MIDDLE, at its end, then A2
    take();  // A3
    EXPECT_EQ(open_copy_file(f.run, second), 0);
    take();  // S1
    take();  // A4
    EXPECT_FALSE(read_line(f.run));
    const std::vector<std::string> expected = {"1 A1", "1aM1", "1bI1", "2bI2",
                                               "2 A2", "3 A3", "1cS1", "4 A4"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(f.run.source.lines_read, 12u);  // 8 lines and the ends of 4 files

    ASSERT_EQ(f.run.source.file_table.size(), 3u);
    EXPECT_EQ(f.run.source.file_table[0].name, middle);
    EXPECT_EQ(f.run.source.file_table[0].tag, 'a');
    EXPECT_EQ(f.run.source.file_table[2].tag, 'c');
}

TEST(CopyFiles, FileTableListing) {
    scratch_dir dir;
    std::string first = dir.write("ONE.ASM", "");
    std::string second = dir.write("TWO.ASM", "");
    source_fixture f(dir.write("MAIN.ASM", "A\n"), 1);
    f.run.source.main_path = "MAIN.ASM";
    write_file_table(f.run);
    EXPECT_EQ(f.listing.text_out, "");  // nothing while no COPY file was opened
    ASSERT_EQ(open_copy_file(f.run, first), 0);
    ASSERT_EQ(open_copy_file(f.run, second), 0);
    write_file_table(f.run);
    EXPECT_EQ(f.listing.text_out, "\nFILE TAG PATHNAME\n   1     MAIN.ASM\n   2  a  " + first +
                                      "\n   3  b  " + second + "\n<page>");
}

TEST(CopyFiles, FileTableOnlyInPassOne) {
    scratch_dir dir;
    std::string copy = dir.write("C.ASM", "X\n");
    source_fixture f(dir.write("MAIN.ASM", "A\n"), 2);
    EXPECT_EQ(open_copy_file(f.run, copy), 0);
    EXPECT_TRUE(f.run.source.file_table.empty());
}

TEST(CopyFiles, MissingFileGivesF) {
    scratch_dir dir;
    source_fixture f(dir.write("MAIN.ASM", "A\n"), 1);
    EXPECT_EQ(open_copy_file(f.run, (dir.path / "NOPE.ASM").string()), flag_file);
    EXPECT_EQ(open_copy_file(f.run, ""), flag_file);
    EXPECT_EQ(open_copy_file(f.run, std::string(300, 'n')), flag_file);
    EXPECT_EQ(f.run.source.depth, 0);
    EXPECT_TRUE(f.run.source.file_table.empty());
}

// A directory opens for reading on this host, but it is no source text.
TEST(CopyFiles, DirectoryGivesF) {
    scratch_dir dir;
    std::filesystem::create_directories(dir.path / "lib" / "INC.ASM");
    source_fixture f(dir.write("MAIN.ASM", "A\n"), 1);
    f.run.env.path = (dir.path / "lib").string();
    EXPECT_EQ(open_copy_file(f.run, dir.path.string()), flag_file);
    EXPECT_EQ(open_copy_file(f.run, "INC.ASM"), flag_file);
    EXPECT_EQ(f.run.source.depth, 0);
    EXPECT_TRUE(f.run.source.file_table.empty());
}

TEST(CopyFiles, AtMostTwentyLevels) {
    scratch_dir dir;
    std::string self = dir.write("SELF.ASM", "LINE\n");
    source_fixture f(dir.write("MAIN.ASM", "A\n"), 1);
    for (int i = 0; i < max_copy_depth; ++i) ASSERT_EQ(open_copy_file(f.run, self), 0) << i;
    EXPECT_EQ(open_copy_file(f.run, self), flag_file);
    EXPECT_EQ(f.run.source.depth, max_copy_depth);
    close_copy_files(f.run);
    EXPECT_EQ(f.run.source.depth, 0);
    EXPECT_EQ(f.run.source.current, f.run.source.main_file);
}

TEST(CopyFiles, TagsWrapAfterTilde) {
    scratch_dir dir;
    std::string copy = dir.write("C.ASM", "");
    source_fixture f(dir.write("MAIN.ASM", "A\n"), 2);
    f.run.source.next_tag = '}';
    std::string tags;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(open_copy_file(f.run, copy), 0);
        tags += f.run.source.tag;
    }
    EXPECT_EQ(tags, "}~AB");
}

TEST(CopyFiles, SearchesThePath) {
    scratch_dir dir;
    std::filesystem::create_directories(dir.path / "lib");
    dir.write("lib/INC.ASM", "FROMLIB\n");
    source_fixture f(dir.write("MAIN.ASM", "A\n"), 1);
    f.run.env.path = "/nonexistent::" + (dir.path / "lib").string();
    EXPECT_EQ(open_copy_file(f.run, "INC.ASM"), 0);
    ASSERT_TRUE(read_line(f.run));
    EXPECT_STREQ(f.run.line.text, "FROMLIB");
    f.run.env.path.reset();
    EXPECT_EQ(open_copy_file(f.run, "INC.ASM"), flag_file);
}

}  // namespace
}  // namespace kestrel
