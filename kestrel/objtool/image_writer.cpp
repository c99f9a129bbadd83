/*
 * Turns the loaded bytes of a memory image into file contents held in a string. The raw form
 * copies one range, while the two text forms share a walk that hands over each run of loaded
 * bytes, which a record builder then writes as one line. Every record has a checksum over its own
 * bytes alone.
 */
#include "kestrel/objtool/image_writer.h"

#include <cstdio>
#include <vector>

namespace kestrel::objtool {

namespace {

constexpr uint32_t bytes_per_line = 16;

std::string hex_byte(unsigned value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// Calls `line(address, count)` for each run of at most 16 loaded bytes in address order.
template <typename F>
void for_each_line(const memory_image& image, F line) {
    // Wider than an address so that it can reach >10000 and end the loop. Lines start where a run
    // starts, not at multiples of 16.
    uint32_t at = 0;
    while (at < 0x10000) {
        if (!image.loaded[at]) {
            ++at;
            continue;
        }
        uint32_t count = 0;
        while (count < bytes_per_line && at + count < 0x10000 && image.loaded[at + count]) ++count;
        line(static_cast<uint16_t>(at), count);
        at += count;
    }
}

// Intel HEX record: ":" count, address, type, data, two's complement checksum.
std::string hex_record(unsigned type, uint16_t address, const std::vector<uint8_t>& data) {
    unsigned sum = data.size() + (address >> 8) + (address & 0xFF) + type;
    std::string line =
        ":" + hex_byte(data.size()) + hex_byte(address >> 8) + hex_byte(address) + hex_byte(type);
    for (uint8_t b : data) {
        line += hex_byte(b);
        sum += b;
    }
    // A sum with low byte 0 gives >100, which hex_byte cuts to 00. The end record sums to 1 and
    // reads :00000001FF.
    return line + hex_byte(0x100 - (sum & 0xFF)) + "\n";
}

// S-record: "S" type, count of address, data and checksum bytes, one's complement checksum.
std::string s_record(char type, uint16_t address, const std::vector<uint8_t>& data) {
    // The 3 is two address bytes and the checksum. The count is written as one byte, so data may
    // hold at most 252 bytes.
    const unsigned count = data.size() + 3;
    unsigned sum = count + (address >> 8) + (address & 0xFF);
    std::string line =
        std::string("S") + type + hex_byte(count) + hex_byte(address >> 8) + hex_byte(address);
    for (uint8_t b : data) {
        line += hex_byte(b);
        sum += b;
    }
    return line + hex_byte(~sum) + "\n";
}

std::vector<uint8_t> bytes_at(const memory_image& image, uint16_t address, uint32_t count) {
    return std::vector<uint8_t>(image.bytes.begin() + address,
                                image.bytes.begin() + address + count);
}

}  // namespace

std::string binary_image(const memory_image& image) {
    if (image.empty()) return {};
    // last() is itself loaded, hence the 1; the addition is done in int, so >FFFF does not wrap.
    return std::string(image.bytes.begin() + image.first(), image.bytes.begin() + image.last() + 1);
}

std::string intel_hex_image(const memory_image& image) {
    std::string text;
    for_each_line(image, [&](uint16_t address, uint32_t count) {
        text += hex_record(0x00, address, bytes_at(image, address, count));
    });
    return text + hex_record(0x01, 0, {});
}

std::string srecord_image(const memory_image& image, const std::string& header,
                          std::optional<uint16_t> entry) {
    std::string text = s_record('0', 0, std::vector<uint8_t>(header.begin(), header.end()));
    unsigned records = 0;
    for_each_line(image, [&](uint16_t address, uint32_t count) {
        text += s_record('1', address, bytes_at(image, address, count));
        ++records;
    });
    // Even with every other byte loaded there are only >8000 records, so the count fits 16 bits.
    text += s_record('5', static_cast<uint16_t>(records), {});
    return text + s_record('9', entry.value_or(0), {});
}

}  // namespace kestrel::objtool
