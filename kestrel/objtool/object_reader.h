// Reads an object file in the text or the compressed form into its fields and checks every
// record on the way: line length, tags, field lengths and columns, checksums, padding,
// sequence numbers and the closing line (layout in kestrel/output/object_format.h). Faults
// name the record and the column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::objtool {

enum class object_form { text, compressed };

struct object_field {
    char tag = 0;  // '0', 'K', 0x01 (compressed program start) or a field tag
    uint16_t word = 0;
    std::string name;  // as written, padded with blanks (6 or 8 characters, or empty)
    int record = 0;    // record number, counting from 0 like the sequence numbers
    int column = 0;    // 1-based column of the tag within its record
};

struct object_fault {
    int record = 0;
    int column = 0;  // 1-based; 0 when the fault concerns the record as a whole
    std::string message;
};

struct object_file {
    object_form form = object_form::text;
    std::vector<object_field> fields;  // every field except the checksum and the end tags
    int records = 0;                   // records before the closing line
    std::string closing_line;          // without its line end
    bool end_byte = false;             // text form: the 0xFF byte after the closing line
    std::vector<object_fault> faults;  // empty when the file is sound
    bool ok() const { return faults.empty(); }
};

// The form is told by the first byte: 0x01 starts the compressed form.
object_file read_object(std::string_view bytes);

// Trailing blanks removed.
std::string trimmed_name(const std::string& name);

}  // namespace kestrel::objtool
