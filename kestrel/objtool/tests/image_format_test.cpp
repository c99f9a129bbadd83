// Intel HEX and S-record images read back by a reader written in the test: every line's
// checksum, the addresses, the record count and the end record; the bytes they carry must be
// the loaded bytes of the raw image, and nothing else.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "kestrel/objtool/tests/objtool_test_support.h"

namespace kestrel::objtool::testing {
namespace {

struct srecords {
    std::map<uint16_t, uint8_t> memory;
    std::string header;
    uint16_t entry = 0;
};

// S-records: "S" type, count, address, data, one's complement checksum of count to data.
srecords read_srecords(const std::string& text) {
    srecords result;
    const auto lines = lines_of(text);
    unsigned data_records = 0;
    EXPECT_GE(lines.size(), 3u);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const auto bytes = hex_bytes(line.substr(2));
        unsigned sum = 0;
        for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
        EXPECT_EQ((~sum & 0xFF), bytes.back()) << line;
        EXPECT_EQ(bytes.size(), bytes[0] + 1u) << line;
        const uint16_t address = bytes[1] << 8 | bytes[2];
        const std::vector<uint8_t> data(bytes.begin() + 3, bytes.end() - 1);
        const char type = line[1];
        if (n == 0) {
            EXPECT_EQ(type, '0');
            result.header.assign(data.begin(), data.end());
        } else if (n + 2 == lines.size()) {
            EXPECT_EQ(type, '5');
            EXPECT_EQ(address, data_records);
        } else if (n + 1 == lines.size()) {
            EXPECT_EQ(type, '9');
            result.entry = address;
        } else {
            EXPECT_EQ(type, '1') << line;
            ++data_records;
            for (size_t i = 0; i < data.size(); ++i) result.memory[address + i] = data[i];
        }
    }
    return result;
}

// Two separate runs of words with a gap, and an entry point.
const std::vector<field> module_fields = {
    {'0', 0x0016, "IMAGE"}, {'A', 0x0000}, {'B', 0x0201}, {'C', 0x0012}, {'B', 0x1234},
    {'B', 0x5678},          {'B', 0x9ABC}, {'B', 0xDEF0}, {'B', 0x0011}, {'B', 0x2233},
    {'B', 0x4455},          {'B', 0x6677}, {'B', 0x8899}, {'9', 0xFFFC}, {'B', 0xAAAA},
    {'B', 0x5555},          {'A', 0x0016}, {'1', 0x0002},
};

TEST(ImageFormats, HexAndSRecordsCarryExactlyTheLoadedBytes) {
    temp_folder folder;
    folder.write("IMAGE.OBJ", compose_text(module_fields, "IMAGE"));
    for (const char* format : {"bin", "hex", "srec"}) {
        auto r = run_tool({"link", "--base", ">0100", "--format", format, "-o",
                           folder.path(std::string("image.") + format), folder.path("IMAGE.OBJ")});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // The raw image runs from >0100 to >FFFF: the gap between the two runs is zero bytes.
    const std::string raw = folder.read("image.bin");
    ASSERT_EQ(raw.size(), 0x10000u - 0x100);
    std::map<uint16_t, uint8_t> loaded;
    for (uint32_t a = 0x100; a < 0x100 + 22; ++a) loaded[a] = raw[a - 0x100];
    for (uint32_t a = 0xFFFC; a <= 0xFFFF; ++a) loaded[a] = raw[a - 0x100];
    EXPECT_EQ(raw.substr(0, 4), std::string("\x02\x01\x01\x12", 4));  // relocated to >0112
    EXPECT_EQ(raw.substr(22, 0xFFFC - 0x100 - 22), std::string(0xFFFC - 0x100 - 22, '\0'));
    EXPECT_EQ(raw.substr(raw.size() - 4), "\xAA\xAA\x55\x55");

    EXPECT_EQ(read_intel_hex(folder.read("image.hex")), loaded);
    const srecords s = read_srecords(folder.read("image.srec"));
    EXPECT_EQ(s.memory, loaded);
    EXPECT_EQ(s.header, "IMAGE");
    EXPECT_EQ(s.entry, 0x0102);
    // 22 bytes are a line of 16 and one of 6; then the 4 bytes at the top.
    EXPECT_EQ(lines_of(folder.read("image.hex")).size(), 4u);
    EXPECT_EQ(lines_of(folder.read("image.hex"))[1].substr(0, 9), ":06011000");
}

}  // namespace
}  // namespace kestrel::objtool::testing
