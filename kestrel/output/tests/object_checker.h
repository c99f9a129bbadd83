// The object file checker of the tests, over kestrel-obj's object reader (which is written
// apart from the assembler's object writer): splits the text or the compressed form into
// records and fields and checks record lengths, checksums, padding, field columns, sequence
// numbers and the closing line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel::testing {

struct object_field {
    char tag = 0;  // '0', 'K', or 0x01 for the compressed program start
    uint16_t word = 0;
    std::string name;
    int record = 0;  // index of the record that holds the field
};

struct object_check {
    bool ok = false;
    std::string problem;               // first problem found, empty when ok
    std::vector<object_field> fields;  // every field except checksum and end tags
    int records = 0;
    std::string module_line;  // the closing line without its line end
};

// Text form; `end_byte` expects the single 0xFF byte after the closing line.
object_check check_text_object(const std::string& contents, bool end_byte);

// Compressed form: raw words, no checksum field, no end byte.
object_check check_compressed_object(const std::string& contents);

std::string read_file(const std::string& path);

}  // namespace kestrel::testing
