#include "kestrel/core/source_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kestrel/core/error_flags.h"
#include "kestrel/core/tests/test_support.h"

namespace kestrel {
namespace {

using testing::line_fixture;
using testing::scratch_dir;
using testing::source_fixture;

std::string cleaned(const std::string& raw) {
    char out[clean_line_size];
    const std::size_t length = clean_line(raw.data(), raw.size(), out, sizeof out);
    EXPECT_EQ(length, std::strlen(out)) << raw;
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

// Reads every line as "number tag text"; the length kept with each text must be its own.
std::vector<std::string> read_all(assembler_run& run) {
    std::vector<std::string> lines;
    while (read_line(run)) {
        lines.push_back(std::to_string(run.line.number) + run.line.tag + run.line.text);
        EXPECT_EQ(static_cast<std::size_t>(run.line.text_length), std::strlen(run.line.text))
            << lines.back();
    }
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

// A carriage return alone ends a line as a line feed and CR LF do (old editors end lines so):
// two in a row make an empty line, and CR LF stays one line end.
TEST(ReadLine, LoneCarriageReturnsEndLines) {
    scratch_dir dir;
    source_fixture f(dir.write("CR.ASM", "A\rB\r\nC\nD\r\rE  X\r"), 1);
    const std::vector<std::string> lines = read_all(f.run);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 A", "2 B", "3 C", "4 D", "5 ", "6 E  X"}));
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

// What reading the file piece by piece gives, each piece cleaned: a piece is at most
// raw_line_size - 1 bytes (a longer line goes on as the next line) and ends after the first
// line end in it: a line feed, a carriage return with the line feed after it, or a carriage
// return alone. The model the block reading of the source files must agree with.
std::vector<std::string> read_by_pieces(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    char out[clean_line_size];
    for (std::size_t at = 0, number = 1; at < bytes.size(); ++number) {
        const std::size_t limit = std::min(bytes.size(), at + raw_line_size - 1);
        std::size_t end = at;
        while (end < limit) {
            const char c = bytes[end++];
            if (c == '\n') break;
            if (c == '\r') {
                if (end < limit && bytes[end] == '\n') ++end;
                break;
            }
        }
        clean_line(bytes.data() + at, end - at, out, sizeof out);
        lines.push_back(std::to_string(number) + ' ' + out);
        at = end;
    }
    return lines;
}

// Lines of every length from empty to several pieces long, with tabs, carriage returns, NULs,
// control and high bytes, over many blocks; with and without a final line feed.
TEST(ReadLine, AgreesWithLineByLineReadingOverManyBlocks) {
    scratch_dir dir;
    std::string bytes;
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245 + 12345, (seed >> 16) & 0x7FFF; };
    for (int line = 0; line < 12000; ++line) {  // about twenty source blocks
        const unsigned length = next() % (line % 10 == 0 ? 400 : 90);
        const bool unusual = next() % 4 == 0;
        for (unsigned i = 0; i < length; ++i) {
            const unsigned pick = next() % 40;
            char c = static_cast<char>(' ' + next() % 95);
            if (unusual && pick == 0) c = '\t';
            if (unusual && pick == 1) c = '\r';
            if (unusual && pick == 2) c = '\0';
            if (unusual && pick == 3) c = static_cast<char>(next() % 256);
            bytes += c;
        }
        bytes += '\n';
    }
    for (const std::string& ending : {std::string(), std::string("TAIL\tNO LINE FEED")}) {
        const std::string path = dir.write("MANY.ASM", bytes + ending);
        source_fixture f(path, 1);
        const std::vector<std::string> expected = read_by_pieces(path);
        const std::vector<std::string> lines = read_all(f.run);
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], expected[i]) << i;
    }
}

// The cleaning rule one byte at a time: printable bytes kept, a tab to the next multiple of 8,
// a line feed, carriage return or NUL ends the text, every other byte dropped.
std::string cleaned_byte_by_byte(const std::string& piece) {
    std::string text;
    for (char c : piece) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\r' || byte == '\0') break;
        if (byte == '\t') {
            do text += ' ';
            while (text.size() % 8 != 0);
        } else if (byte >= 0x20 && byte <= 0x7E) {
            text += c;
        }
    }
    return text;
}

// Every byte value at every place of the first three words of a line (the lines are read and
// cleaned several bytes at a time, so a byte that is not printable must be found exactly
// wherever it stands in a word, and bytes after it must not hide or move it).
TEST(ReadLine, EveryByteAtEveryPlaceOfAWord) {
    scratch_dir dir;
    std::string bytes;
    std::vector<std::string> expected;
    int number = 0;
    for (int value = 0; value < 256; ++value) {
        for (int at = 0; at < 24; ++at) {
            std::string line = std::string(at, 'a') + static_cast<char>(value) +
                               std::string(23 - at, '~') + "\x7F" + std::string(3, 'z');
            bytes += line + '\n';
            // A line feed or a carriage return (never followed by a line feed here) in the
            // line makes two lines.
            for (std::size_t start = 0;;) {
                const std::size_t end = line.find_first_of("\n\r", start);
                const std::string piece = line.substr(start, end - start);
                EXPECT_EQ(cleaned(piece), cleaned_byte_by_byte(piece)) << value << " at " << at;
                expected.push_back(std::to_string(++number) + ' ' + cleaned_byte_by_byte(piece));
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
    }
    source_fixture f(dir.write("BYTES.ASM", bytes), 1);
    EXPECT_EQ(read_all(f.run), expected);
}

// A COPY file opened while much of the file that names it is read ahead: every line of the
// outer file still comes, in order, after the COPY file's lines. A pass that ends early (at
// END) leaves bytes read ahead; the next pass begins with the first line all the same.
TEST(CopyFiles, ReadAheadOfTheOuterFileIsKept) {
    scratch_dir dir;
    std::string main_text;
    for (int i = 1; i <= 500; ++i) main_text += "MAIN LINE " + std::to_string(i) + "\n";
    std::string copy_text;
    for (int i = 1; i <= 300; ++i) copy_text += "COPY LINE " + std::to_string(i) + "\n";
    std::string copy = dir.write("INNER.ASM", copy_text);
    source_fixture f(dir.write("MAIN.ASM", main_text), 1);
    auto begin_pass = [&f] {
        reset_pass_state(f.run);
        close_copy_files(f.run);
        std::rewind(f.run.source.main_file);
    };
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(read_line(f.run));
    ASSERT_EQ(open_copy_file(f.run, copy), 0);
    ASSERT_TRUE(read_line(f.run));  // the pass ends here, in the COPY file
    for (int pass = 2; pass <= 3; ++pass) {
        f.run.pass = pass;
        begin_pass();
        std::vector<std::string> lines;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(read_line(f.run));
            lines.push_back(f.run.line.text);
        }
        ASSERT_EQ(open_copy_file(f.run, copy), 0);
        while (read_line(f.run)) lines.push_back(f.run.line.text);
        ASSERT_EQ(lines.size(), 800u);
        EXPECT_EQ(lines[0], "MAIN LINE 1");
        EXPECT_EQ(lines[2], "MAIN LINE 3");
        EXPECT_EQ(lines[3], "COPY LINE 1");
        EXPECT_EQ(lines[302], "COPY LINE 300");
        EXPECT_EQ(lines[303], "MAIN LINE 4");
        EXPECT_EQ(lines[799], "MAIN LINE 500");
    }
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
