// The object file format that kestrel writes and kestrel-obj reads: the field tags, the widths
// of words and names, the columns at which records break and end, the sequence number and the
// closing line with its banner. Writer and reader take every such figure from here.
#pragma once

#include <string_view>

#include "kestrel/core/version.h"

namespace kestrel::object_format {

// Field tags. A program-start field comes first: '0' (text form), 'K' (text form with option
// K) or the byte 0x01 (compressed form).
inline constexpr char tag_start = '0';
inline constexpr char tag_start_k = 'K';
inline constexpr char tag_start_compressed = 0x01;
inline constexpr char tag_entry = '1';
inline constexpr char tag_reference_relocatable = '3';
inline constexpr char tag_reference_absolute = '4';
inline constexpr char tag_definition_relocatable = '5';
inline constexpr char tag_definition_absolute = '6';
inline constexpr char tag_checksum = '7';  // text form only
inline constexpr char tag_load_absolute = '9';
inline constexpr char tag_load_relocatable = 'A';
inline constexpr char tag_data_absolute = 'B';
inline constexpr char tag_data_relocatable = 'C';
inline constexpr char tag_record_end = 'F';
inline constexpr char tag_local_relocatable = 'G';
inline constexpr char tag_local_absolute = 'H';

// Width of the name that follows a tag's word: 8 for the program start, 6 for the symbol
// tags, 0 for the others; -1 for a byte that is no field tag (the checksum and the end tag
// are parts of the record end, not fields).
constexpr int name_width(char tag) {
    switch (tag) {
        case tag_start:
        case tag_start_k:
        case tag_start_compressed:
            return 8;
        case tag_entry:
        case tag_load_absolute:
        case tag_load_relocatable:
        case tag_data_absolute:
        case tag_data_relocatable:
            return 0;
        case tag_reference_relocatable:
        case tag_reference_absolute:
        case tag_definition_relocatable:
        case tag_definition_absolute:
        case tag_local_relocatable:
        case tag_local_absolute:
            return 6;
        default:
            return -1;
    }
}

constexpr bool is_start_tag(char tag) {
    return tag == tag_start || tag == tag_start_k || tag == tag_start_compressed;
}

// Symbol, load-address and data tags whose word is relative to the module's base.
constexpr bool is_relocatable_tag(char tag) {
    return tag == tag_reference_relocatable || tag == tag_definition_relocatable ||
           tag == tag_local_relocatable || tag == tag_load_relocatable ||
           tag == tag_data_relocatable;
}

// Columns count the characters of the text form (a word is four hexadecimal digits there and
// two bytes in the compressed form). A tag and its word take 5 columns, a name 6 or 8.
inline constexpr int word_digits = 4;
inline constexpr int field_width = 1 + word_digits;
inline constexpr int symbol_name_width = 6;
inline constexpr int module_name_width = 8;

// A tag-and-word field starts only below column 59 and a symbol field only below column 53, so
// that each ends by column 63; the program start (13 columns) ends at 13.
inline constexpr int last_word_field_start = 59;
inline constexpr int last_name_field_start = 53;
inline constexpr int last_field_end = last_word_field_start - 1 + field_width;
inline constexpr int last_start_field_end = 65;

// Record end: the checksum field "7hhhh" and "F", counted as one field of 5 columns; blanks
// while the count is below 72; the sequence number; the line end. The sequence number is the
// record's number in decimal (16 bits, from 0 in every pass) with at least 4 digits, so it
// begins at character 73 (0-based) of a text record, and a record is 77 characters long up to
// record 9999 and 78 from record 10000 on.
inline constexpr int record_pad_column = 72;
inline constexpr int text_sequence_offset = record_pad_column + 1;
inline constexpr int sequence_min_digits = 4;

// Blanks between the end tag and the sequence number for a record whose fields end at
// `column` (both forms).
constexpr int record_end_blanks(int column) {
    return column + field_width < record_pad_column ? record_pad_column - column - field_width : 0;
}

// The closing line, text in both forms: ":", 6 blanks, the module name (8), 2 blanks, the date
// "mm-dd-yy", 2 blanks, the time "hh:mm:ss", the banner, the sequence number that the next
// record would have (as above), the line end.
inline constexpr char closing_mark = ':';
inline constexpr int closing_name_offset = 7;
inline constexpr int closing_date_offset = closing_name_offset + module_name_width + 2;
inline constexpr int closing_time_offset = closing_date_offset + 8 + 2;
inline constexpr int closing_banner_offset = closing_time_offset + 8;
inline constexpr int banner_lead_blanks = 4;
inline constexpr int banner_trail_blanks = 25;
inline constexpr std::string_view banner_name = version_text;
inline constexpr int banner_width =
    banner_lead_blanks + static_cast<int>(banner_name.size()) + banner_trail_blanks;
inline constexpr int closing_sequence_offset = closing_banner_offset + banner_width;
// Module name, month, day, year (2 digits), hour, minute, second, banner_lead_blanks, "",
// the banner name, banner_trail_blanks, "", the sequence number.
inline constexpr char closing_line_format[] =
    ":      %-8s  %02u-%02u-%02u  %02u:%02u:%02u%*s%s%*s%04u\n";

}  // namespace kestrel::object_format
