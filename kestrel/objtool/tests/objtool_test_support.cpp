/*
 * Composes object files from plain lists of fields, runs the tool on them and reads back what it
 * wrote. Both composers hand callbacks to fill_records, which alone decides where a record ends,
 * so the text and compressed forms split the same fields alike. run_tool returns captured output
 * as strings, while run_in leaves it in the temp_folder, to be fetched with read.
 */
#include "kestrel/objtool/tests/objtool_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "kestrel/objtool/commands.h"

namespace kestrel::objtool::testing {

namespace {

// Width of the name that follows a tag's word; at 0 the tag carries none, and padded then drops
// whatever name was given.
int width_of(char tag) {
    if (tag == '0' || tag == 'K') return 8;
    if (tag == '3' || tag == '4' || tag == '5' || tag == '6' || tag == 'G' || tag == 'H') return 6;
    return 0;
}

std::string padded(const std::string& name, int width) {
    return (name + std::string(width, ' ')).substr(0, width);
}

// The number is the count of records, one past the last record's own: records 0000 to 0002 close
// with 0003.
std::string closing_line(const std::string& module, int records) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "%04d\n", records & 0xFFFF);
    return ":      " + padded(module, 8) + "  12-22-26  10:52:51    KESTREL v2.1" +
           std::string(25, ' ') + tail;
}

// Fills records by the column rules; `put` writes one field, `finish` ends a record.
template <typename Put, typename Finish>
int fill_records(const std::vector<field>& fields, Put put, Finish finish) {
    int column = 0, records = 0;
    for (const field& f : fields) {
        const int width = width_of(f.tag);
        // A field takes 5 columns plus its name. One with a 6-character name still fits at column
        // 52 (52 + 11 = 63), one without a name at 58 (58 + 5 = 63).
        if ((width == 6 && column >= 53) || column >= 59) {
            finish(column, records++);
            column = 0;
        }
        put(f, width);
        column += 5 + width;
    }
    // Runs for an empty list too, which gives one record without fields.
    finish(column, records++);
    return records;
}

// The record's number, counted in 16 bits, with at least four digits.
std::string sequence(int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%04d\n", number & 0xFFFF);
    return text;
}

}  // namespace

std::string compose_text(const std::vector<field>& fields, const std::string& module) {
    std::string file, record;
    const int records = fill_records(
        fields,
        [&](const field& f, int width) {
            char word[8];
            std::snprintf(word, sizeof word, "%04X", f.word);
            record += f.tag + std::string(word) + padded(f.name, width);
        },
        [&](int, int number) {
            // The sum starts with '7' because that tag counts too but is not in the record yet.
            // The field holds the negated sum in 16 bits: "90000" adds up to >F9, with the '7' to
            // >130, so the record ends in 7FED0F.
            unsigned sum = '7';
            for (unsigned char c : record) sum += c;
            char end[8];
            std::snprintf(end, sizeof end, "7%04XF", (0x10000 - (sum & 0xFFFF)) & 0xFFFF);
            record += end;
            file += record + std::string(73 - record.size(), ' ') + sequence(number);
            record.clear();
        });
    return file + closing_line(module, records) + "\xFF";
}

std::string compose_compressed(const std::vector<field>& fields, const std::string& module) {
    std::string file;
    const int records = fill_records(
        fields,
        [&](const field& f, int width) {
            file += f.tag == '0' ? '\x01' : f.tag;
            file += static_cast<char>(f.word >> 8);
            file += static_cast<char>(f.word & 0xFF);
            file += padded(f.name, width);
        },
        [&](int column, int number) {
            // The column counts text characters, not the 3 bytes written here for a tag and word.
            // The 5 stands for the checksum field that this form leaves out, so the blanks match
            // the text form's: 4 at column 63 in both.
            column += 5;
            file += "F" + std::string(column < 72 ? 72 - column : 0, ' ') + sequence(number);
        });
    return file + closing_line(module, records);
}

temp_folder::temp_folder() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, the counter the folders
    // within one process.
    dir_ = std::filesystem::temp_directory_path() /
           ("kestrel_obj_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
}

temp_folder::~temp_folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void temp_folder::write(const std::string& name, const std::string& bytes) const {
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // program is started on it.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

std::string temp_folder::read(const std::string& name) const {
    // A missing file reads as an empty string, just like an empty file.
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

tool_result run_tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    tool_result result;
    result.status = run_objtool(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

int run_in(const temp_folder& folder, const std::string& command) {
    // `command` must be one simple command, as env and the redirection do not span a list; wrap
    // lists in sh -c. Output is appended, so successive runs share console.out until a test
    // removes it.
    const std::string line = "cd '" + folder.dir().string() +
                             "' && env -u KESTREL SOURCE_DATE_EPOCH=1700000000 " + command +
                             " >>console.out 2>&1";
    const int raw = std::system(line.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<uint8_t> hex_bytes(const std::string& digits) {
    std::vector<uint8_t> bytes;
    // A last unpaired digit is dropped: "0A1" gives only >0A.
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Intel HEX: ":" count, address, type, data, checksum; every line's bytes sum to 0 mod 256.
std::map<uint16_t, uint8_t> read_intel_hex(const std::string& text) {
    std::map<uint16_t, uint8_t> memory;
    const auto lines = lines_of(text);
    EXPECT_FALSE(lines.empty());
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        EXPECT_EQ(line[0], ':') << line;
        const auto bytes = hex_bytes(line.substr(1));
        unsigned sum = 0;
        for (uint8_t b : bytes) sum += b;
        EXPECT_EQ(sum % 256, 0u) << line;
        // The 5 are the count, two address bytes, type and checksum: the end record 00 00 00 01 FF
        // has 0 + 5 bytes.
        EXPECT_EQ(bytes.size(), bytes[0] + 5u) << line;
        const uint16_t address = bytes[1] << 8 | bytes[2];
        if (n + 1 == lines.size()) {
            EXPECT_EQ(line, ":00000001FF");
        } else {
            EXPECT_EQ(bytes[3], 0) << line;
            EXPECT_LE(bytes[0], 16) << line;
            for (unsigned i = 0; i < bytes[0]; ++i) memory[address + i] = bytes[4 + i];
        }
    }
    return memory;
}

}  // namespace kestrel::objtool::testing
