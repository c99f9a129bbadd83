/*
 * Turns the bytes of an object file into a list of fields and a list of faults, keeping what was
 * read before a fault. read_object picks one of two readers by the first byte; both walk the file
 * record by record, pass field tags through check_tag_place and end at a line that starts with
 * ':'. The record number in fault_list is also the expected sequence number and the expected
 * closing count, so it must rise once per record, after that record's checks. The text reader goes
 * on after a bad record because line ends mark the next one; the compressed reader stops where it
 * loses its place.
 */
#include "object_reader.h"

#include <cstdio>

namespace kestrel::objtool {

namespace {

constexpr size_t record_length = 77;  // text form, without the line end
// Zero-based: the sequence number fills offsets 73 to 76, which messages call columns 74 to 77.
constexpr size_t sequence_column = 73;
// 16 characters and 25 blanks make 41, so a whole closing line is 35 + 41 + 4 = 80 characters.
const std::string banner = "    KESTREL v2.1" + std::string(25, ' ');

std::string hex_word(unsigned value) {
    // The mask keeps the value to four digits, so '>', the digits and the terminator take 6 of the
    // 8 bytes.
    char text[8];
    std::snprintf(text, sizeof text, ">%04X", value & 0xFFFF);
    return text;
}

std::string sequence_text(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", number);
    return text;
}

std::string shown_char(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Other bytes are shown by value, so a control character cannot break up the message.
    if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
    char text[16];
    std::snprintf(text, sizeof text, "byte >%02X", u);
    return text;
}

// Bytes of a number field as a message shows them: anything but a printable character as '?'.
std::string printable(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    }
    return shown;
}

// Collects the faults of one file; `record` is the record being read.
struct fault_list {
    // Faults go straight into the caller's object, which must outlive this one.
    object_file& file;
    int record = 0;
    void add(size_t column, const std::string& message) {
        file.faults.push_back({record, static_cast<int>(column), message});
    }
};

// Lower-case letters give -1, so 'a' is a fault where 'A' is a digit.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four upper-case hexadecimal digits at `at`; the fault names the first bad digit.
bool read_hex_word(std::string_view line, size_t at, uint16_t& value, fault_list& faults) {
    value = 0;
    for (size_t i = at; i < at + 4; ++i) {
        // The end of the line counts as a bad digit, which keeps the index inside the view and
        // gives its own message below.
        const int digit = i < line.size() ? hex_digit(line[i]) : -1;
        if (digit < 0) {
            faults.add(i + 1, i < line.size() ? shown_char(line[i]) + " is not a hexadecimal digit"
                                              : "the word is cut short");
            return false;
        }
        value = static_cast<uint16_t>(value * 16 + digit);
    }
    return true;
}

bool is_program_start(char tag) {
    return tag == '0' || tag == 'K' || tag == 0x01;
}

// The last column a field of this name width may end at.
size_t last_column(int width) {
    // A zero-based offset just past a field equals the 1-based column of its last character, so
    // callers compare the two directly.
    return width == 8 ? 65 : 63;
}

// Place rules shared by both forms: the program start only first, every other tag after it.
bool check_tag_place(char tag, bool first_field, size_t column, fault_list& faults,
                     object_form form) {
    const bool start = form == object_form::text ? (tag == '0' || tag == 'K') : tag == 0x01;
    // The start tag of the other form counts as unknown: 0x01 in a text file, '0' or 'K' in a
    // compressed one. Callers use name_width as a length after this check, so a negative width
    // must not get past it.
    if (name_width(tag) < 0 || (is_program_start(tag) && !start)) {
        faults.add(column, "unknown tag " + shown_char(tag));
        return false;
    }
    // Both must agree: a start tag elsewhere and another tag in first place are equally wrong.
    if (start != first_field) {
        faults.add(column, first_field ? "the file does not begin with a program start field"
                                       : "program start field out of place");
        return false;
    }
    return true;
}

// ":" 6 blanks, name 8, 2 blanks, date 8, 2 blanks, time 8, banner, record count.
void check_closing_line(std::string_view line, fault_list& faults) {
    constexpr size_t banner_at = 1 + 6 + 8 + 2 + 8 + 2 + 8;
    // The length comes first because the fixed offsets and indexes below rely on it.
    if (line.size() != banner_at + banner.size() + 4) {
        faults.add(0, "closing line is " + std::to_string(line.size()) + " characters long, not " +
                          std::to_string(banner_at + banner.size() + 4));
        return;
    }
    if (line.substr(0, 7) != ":      ") return faults.add(2, "closing line: no 6 blanks after ':'");
    const std::string_view date = line.substr(17, 8), time = line.substr(27, 8);
    bool date_ok = date[2] == '-' && date[5] == '-' && time[2] == ':' && time[5] == ':';
    for (int i : {0, 1, 3, 4, 6, 7}) {
        // hex_digit also accepts A to F; the limit of 10 leaves decimal digits only. The ranges of
        // day, month and hour are not checked.
        date_ok = date_ok && hex_digit(date[i]) >= 0 && hex_digit(date[i]) < 10 &&
                  hex_digit(time[i]) >= 0 && hex_digit(time[i]) < 10;
    }
    if (!date_ok || line.substr(15, 2) != "  " || line.substr(25, 2) != "  ")
        return faults.add(16, "closing line: bad date or time");
    if (line.substr(banner_at, banner.size()) != banner)
        return faults.add(banner_at + 1, "closing line: bad banner");
    const std::string_view count = line.substr(banner_at + banner.size());
    // By now the record number has moved past the last record, so it equals the number of records
    // read.
    if (count != sequence_text(faults.record)) {
        faults.add(banner_at + banner.size() + 1, "closing line counts " + std::string(count) +
                                                      " records, the file has " +
                                                      sequence_text(faults.record));
    }
}

void check_sequence(std::string_view digits, size_t column, fault_list& faults) {
    if (digits != sequence_text(faults.record)) {
        faults.add(column, "sequence number " + printable(digits) + ", expected " +
                               sequence_text(faults.record));
    }
}

// Adds the characters of [from, to) to a record checksum.
unsigned char_sum(std::string_view line, size_t from, size_t to) {
    unsigned sum = 0;
    // Without the cast, a byte from 0x80 up could be added as a negative number where char is
    // signed.
    for (size_t i = from; i < to; ++i) sum += static_cast<unsigned char>(line[i]);
    return sum;
}

// The checksum field at `at`, the F after it, the blank padding and the sequence number.
void check_text_record_end(std::string_view line, size_t at, unsigned sum, fault_list& faults) {
    uint16_t checksum;
    if (!read_hex_word(line, at + 1, checksum, faults)) return;
    // Two's complement of the low 16 bits: a sum of >0DDC expects >F224. The outer mask turns
    // >10000 into 0 when those bits are all zero.
    const unsigned expected = (0x10000 - (sum & 0xFFFF)) & 0xFFFF;
    if (checksum != expected) {
        return faults.add(at + 2, "checksum " + hex_word(checksum) +
                                      " does not match the record (" + hex_word(expected) + ")");
    }
    // The checksum does not cover F, the padding or the sequence number, so each has its own check
    // from here on.
    if (line[at + 5] != 'F') return faults.add(at + 6, "no end tag F after the checksum");
    // If blanks run into the sequence number or to the end of the line, the padding passes and
    // check_sequence reports the digits.
    const size_t not_blank = line.find_first_not_of(' ', at + 6);
    if (not_blank < sequence_column) return faults.add(not_blank + 1, "padding is not blank");
    check_sequence(line.substr(sequence_column), sequence_column + 1, faults);
}

void read_text_record(std::string_view line, object_file& file, fault_list& faults) {
    if (line.size() != record_length) {
        return faults.add(0,
                          "record is " + std::to_string(line.size()) + " characters long, not 77");
    }
    unsigned sum = 0;
    size_t at = 0;
    while (true) {
        // The tag, four digits and the F need six characters before the sequence number; this also
        // keeps the reads at fixed offsets inside the line.
        if (at + 6 > sequence_column) return faults.add(at + 1, "no checksum field");
        const char tag = line[at];
        // Added before the test for '7', because the checksum covers its own tag as well.
        sum += static_cast<unsigned char>(tag);
        if (tag == '7') return check_text_record_end(line, at, sum, faults);
        if (!check_tag_place(tag, faults.record == 0 && at == 0, at + 1, faults,
                             object_form::text)) {
            return;
        }
        object_field field{tag, 0, "", faults.record, static_cast<int>(at + 1)};
        if (!read_hex_word(line, at + 1, field.word, faults)) return;
        const int width = name_width(tag);
        const size_t end = at + 5 + width;
        if (end > last_column(width)) {
            return faults.add(at + 1,
                              "field ends beyond column " + std::to_string(last_column(width)));
        }
        field.name = std::string(line.substr(at + 5, width));
        // Starts after the tag, which is already in the sum.
        sum += char_sum(line, at + 1, end);
        // Stored at once, so the fields in front of a later fault in the same record stay in the
        // file.
        file.fields.push_back(field);
        at = end;
    }
}

// Text form: records separated by line ends, the closing line, then the end byte 0xFF.
void read_text(std::string_view bytes, object_file& file) {
    fault_list faults{file};
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) {
            faults.add(0, "the file ends inside a line (no line end)");
            return;
        }
        const std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line[0] == ':') {
            check_closing_line(line, faults);
            file.closing_line = std::string(line);
            const std::string_view rest = bytes.substr(at);
            // Only a single 0xFF may follow; 0xFF and one more byte leave end_byte false and count
            // as text after the closing line.
            file.end_byte = rest.size() == 1 && static_cast<unsigned char>(rest[0]) == 0xFF;
            if (!rest.empty() && !file.end_byte) faults.add(0, "text after the closing line");
            return;
        }
        read_text_record(line, file, faults);
        // A faulty record counts too; otherwise one bad record would also cause false sequence and
        // closing count faults.
        file.records = ++faults.record;
    }
    faults.add(0, "no closing line");
}

// The end of a compressed record at `at` (its F): as many blanks as the text form would have,
// then the sequence number and the line end. `column` is the text form's column count.
bool read_compressed_record_end(std::string_view bytes, size_t& at, size_t start, size_t column,
                                fault_list& faults) {
    if (at >= bytes.size()) {
        faults.add(at - start + 1, "the file ends inside a record (no end tag F)");
        return false;
    }
    // Makes room for '7' and its four digits, which the text form has and this form leaves out.
    column += 5;
    // With 63 columns of fields this gives 72 - 68 = 4 blanks. The comparison keeps the unsigned
    // subtraction from wrapping.
    const size_t blanks = column < 72 ? 72 - column : 0;
    const std::string_view tail = bytes.substr(at + 1, blanks + 5);
    const size_t not_blank = tail.find_first_not_of(' ');
    // The size test must come first: it protects back() from an empty tail.
    if (tail.size() < blanks + 5 || not_blank != blanks || tail.back() != '\n') {
        faults.add(at - start + 2 + std::min(not_blank, tail.size()),
                   "record end is not F, " + std::to_string(blanks) +
                       " blanks, a sequence number and the line end");
        return false;
    }
    // A wrong number does not stop the reader, since the place of the next record is still known.
    check_sequence(tail.substr(blanks, 4), at - start + 2 + blanks, faults);
    at += 1 + tail.size();
    return true;
}

// One compressed record from `at`; returns false when the reader cannot go on.
bool read_compressed_record(std::string_view bytes, size_t& at, object_file& file,
                            fault_list& faults) {
    const size_t start = at;
    size_t column = 0;  // the text form's column count
    // Words are raw bytes that may equal 'F' or a line end, so the record is walked field by
    // field; only a byte in tag position can end it.
    while (at < bytes.size() && bytes[at] != 'F') {
        const char tag = bytes[at];
        if (!check_tag_place(tag, faults.record == 0 && at == start, at - start + 1, faults,
                             object_form::compressed)) {
            return false;
        }
        const int width = name_width(tag);
        if (at + 3 + width > bytes.size()) {
            faults.add(at - start + 1, "the file ends inside a field");
            return false;
        }
        // Limits are counted in text columns, where a word takes four characters instead of two
        // bytes, while faults give the real byte position in this record.
        column += 5 + width;
        if (column > last_column(width)) {
            faults.add(at - start + 1,
                       "field ends beyond column " + std::to_string(last_column(width)));
            return false;
        }
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
        // The word is stored high byte first.
        object_field field{tag, static_cast<uint16_t>(byte(at + 1) << 8 | byte(at + 2)),
                           std::string(bytes.substr(at + 3, width)), faults.record,
                           static_cast<int>(at - start + 1)};
        file.fields.push_back(field);
        at += 3 + width;
    }
    return read_compressed_record_end(bytes, at, start, column, faults);
}

void read_compressed(std::string_view bytes, object_file& file) {
    fault_list faults{file};
    size_t at = 0;
    while (at < bytes.size()) {
        // Tested between records only, so a ':' inside a word or name is not taken for the closing
        // line.
        if (bytes[at] == ':') {
            const size_t end = bytes.find('\n', at);
            if (end == std::string_view::npos) return faults.add(0, "closing line has no line end");
            const std::string_view line = bytes.substr(at, end - at);
            check_closing_line(line, faults);
            file.closing_line = std::string(line);
            if (end + 1 != bytes.size()) faults.add(0, "text after the closing line");
            return;
        }
        if (!read_compressed_record(bytes, at, file, faults)) return;
        file.records = ++faults.record;
    }
    faults.add(0, "no closing line");
}

}  // namespace

// The single table of valid field tags. '7' and 'F' are absent because the readers handle them
// before asking for a width.
int name_width(char tag) {
    switch (tag) {
        case '0':
        case 'K':
        case 0x01:
            return 8;
        case '1':
        case '9':
        case 'A':
        case 'B':
        case 'C':
            return 0;
        case '3':
        case '4':
        case '5':
        case '6':
        case 'G':
        case 'H':
            return 6;
        default:
            return -1;
    }
}

std::string trimmed_name(const std::string& name) {
    const size_t end = name.find_last_not_of(' ');
    // A name that is empty or all blanks gives an empty string.
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

object_file read_object(std::string_view bytes) {
    object_file file;
    if (bytes.empty()) {
        file.faults.push_back({0, 0, "the file is empty"});
        return file;
    }
    // Any other first byte goes to the text reader, whose checks then report what is wrong with
    // it.
    file.form = bytes[0] == 0x01 ? object_form::compressed : object_form::text;
    if (file.form == object_form::compressed) {
        read_compressed(bytes, file);
    } else {
        read_text(bytes, file);
    }
    return file;
}

}  // namespace kestrel::objtool
