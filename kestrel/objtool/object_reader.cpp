/*
 * Parses the two forms of an object file by separate paths that share the tag rules, the sequence
 * check and the closing line check. The text path cuts the input at line ends and goes on with the
 * next line after a bad record; the compressed path has to step from field to field and gives up
 * at the first record it cannot follow. Both append to the same field list and keep the current
 * record number in a fault_list, which labels the faults and also supplies the expected sequence
 * number. Its count must therefore go up exactly once per record.
 */
#include "kestrel/objtool/object_reader.h"

#include <cstdio>

#include "kestrel/objtool/hex_text.h"
#include "kestrel/output/object_format.h"

namespace kestrel::objtool {

namespace {

namespace format = object_format;

// The banner with its surrounding blanks, so that the closing line can be compared in one step.
const std::string banner = std::string(format::banner_lead_blanks, ' ') +
                           std::string(format::banner_name) +
                           std::string(format::banner_trail_blanks, ' ');

// The sequence number the writer gives record `number`: decimal, 16 bits, 4 digits or more.
std::string sequence_text(int number) {
    char text[16];
    // The mask makes numbering start over: record 65535 gives "65535" and record 65536 gives zeros
    // again. Since the width is only a minimum, larger numbers lengthen the line, and callers take
    // the length from this text.
    std::snprintf(text, sizeof text, "%0*d", format::sequence_min_digits, number & 0xFFFF);
    return text;
}

std::string shown_char(char c) {
    // Plain char may be signed; without the cast, bytes from >80 up could be negative and print
    // with extra digits.
    const unsigned char u = static_cast<unsigned char>(c);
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
    // Refers to the caller's file, which must outlive the list. The read loops advance the record
    // number, and add() stamps it on each fault.
    object_file& file;
    int record = 0;
    void add(size_t column, const std::string& message) {
        file.faults.push_back({record, static_cast<int>(column), message});
    }
};

int hex_digit(char c) {
    // Lower-case letters are refused as well; -1 stands for anything that is not a digit.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four upper-case hexadecimal digits at `at`; the fault names the first bad digit.
bool read_hex_word(std::string_view line, size_t at, uint16_t& value, fault_list& faults) {
    value = 0;
    for (size_t i = at; i < at + 4; ++i) {
        // A position past the end of the line counts as a bad digit, so callers need not check the
        // length first.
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

// The last column a field of this name width may end at.
size_t last_column(int width) {
    // The limit is chosen by name width alone: a name as wide as a module name gets the start
    // field's limit, any other width the general one.
    return width == format::module_name_width ? format::last_start_field_end
                                              : format::last_field_end;
}

// Place rules shared by both forms: the program start only first, every other tag after it.
bool check_tag_place(char tag, bool first_field, size_t column, fault_list& faults,
                     object_form form) {
    // Each form accepts only its own start tags, so the other form's start tag is reported as
    // unknown.
    const bool start = form == object_form::text
                           ? (tag == format::tag_start || tag == format::tag_start_k)
                           : tag == format::tag_start_compressed;
    // A negative name width marks a character that is not a field tag. Callers use the width only
    // after this check has passed.
    if (format::name_width(tag) < 0 || (format::is_start_tag(tag) && !start)) {
        faults.add(column, "unknown tag " + shown_char(tag));
        return false;
    }
    // One comparison covers both faults: a first field that is not a start, and a start that is
    // not the first field.
    if (start != first_field) {
        faults.add(column, first_field ? "the file does not begin with a program start field"
                                       : "program start field out of place");
        return false;
    }
    return true;
}

bool is_decimal_digit(char c) {
    return c >= '0' && c <= '9';
}

// Mark, blanks, module name, date, time, banner, then the number of records.
void check_closing_line(std::string_view line, fault_list& faults) {
    // By now the record number has moved past the last record and equals their count: after
    // records 0 to 11 it is 12.
    const std::string count_text = sequence_text(faults.record);
    const size_t length = format::closing_sequence_offset + count_text.size();
    // Must come first: the fixed offsets used below lie within the line only when its length is
    // right.
    if (line.size() != length) {
        faults.add(0, "closing line is " + std::to_string(line.size()) + " characters long, not " +
                          std::to_string(length));
        return;
    }
    // The search starts at 1 to skip the mark itself.
    if (line.substr(0, format::closing_name_offset).find_first_not_of(' ', 1) !=
        std::string_view::npos) {
        return faults.add(2, "closing line: no 6 blanks after ':'");
    }
    const std::string_view date = line.substr(format::closing_date_offset, 8);
    const std::string_view time = line.substr(format::closing_time_offset, 8);
    bool date_ok = date[2] == '-' && date[5] == '-' && time[2] == ':' && time[5] == ':';
    // The digit positions of two pairs-of-digits fields with separators at 2 and 5. Only the shape
    // is tested, not the range of the numbers.
    for (int i : {0, 1, 3, 4, 6, 7}) {
        date_ok = date_ok && is_decimal_digit(date[i]) && is_decimal_digit(time[i]);
    }
    // True when the two characters just before offset `end` are blanks.
    const auto gap = [&](int end) { return line.substr(end - 2, 2) == "  "; };
    // The column reported is the first blank of the gap: two before the date's offset, plus one
    // for counting from 1.
    if (!date_ok || !gap(format::closing_date_offset) || !gap(format::closing_time_offset))
        return faults.add(format::closing_date_offset - 1, "closing line: bad date or time");
    if (line.substr(format::closing_banner_offset, banner.size()) != banner)
        return faults.add(format::closing_banner_offset + 1, "closing line: bad banner");
    const std::string_view count = line.substr(format::closing_sequence_offset);
    if (count != count_text) {
        faults.add(format::closing_sequence_offset + 1, "closing line counts " + printable(count) +
                                                            " records, the file has " + count_text);
    }
}

void check_sequence(std::string_view digits, size_t column, fault_list& faults) {
    const std::string expected = sequence_text(faults.record);
    // Compared as text, so leading zeros and the number of digits count too.
    if (digits != expected) {
        faults.add(column, "sequence number " + printable(digits) + ", expected " + expected);
    }
}

// Adds the characters of [from, to) to a record checksum.
unsigned char_sum(std::string_view line, size_t from, size_t to) {
    unsigned sum = 0;
    // The cast keeps bytes from >80 up from being subtracted where char is signed.
    for (size_t i = from; i < to; ++i) sum += static_cast<unsigned char>(line[i]);
    return sum;
}

// The checksum field at `at`, the F after it, the blank padding and the sequence number.
void check_text_record_end(std::string_view line, size_t at, unsigned sum, fault_list& faults) {
    uint16_t checksum;
    if (!read_hex_word(line, at + 1, checksum, faults)) return;
    // The two's complement of the sum, so that sum and checksum add up to 0 in 16 bits: a sum of
    // >1234 expects >EDCC. The outer mask turns >10000 into 0 when the low 16 bits of the sum are
    // 0.
    const unsigned expected = (0x10000 - (sum & 0xFFFF)) & 0xFFFF;
    if (checksum != expected) {
        return faults.add(at + 2, "checksum " + hex(checksum) + " does not match the record (" +
                                      hex(expected) + ")");
    }
    const size_t end_tag = at + format::field_width;
    // This index lies before the sequence number, because read_text_record made sure that a whole
    // field and one more character fit there.
    if (line[end_tag] != format::tag_record_end)
        return faults.add(end_tag + 1, "no end tag F after the checksum");
    const size_t not_blank = line.find_first_not_of(' ', end_tag + 1);
    // When nothing but blanks follow, the search gives npos, the largest size_t, and the test is
    // false.
    if (not_blank < format::text_sequence_offset)
        return faults.add(not_blank + 1, "padding is not blank");
    check_sequence(line.substr(format::text_sequence_offset), format::text_sequence_offset + 1,
                   faults);
}

void read_text_record(std::string_view line, object_file& file, fault_list& faults) {
    // Blank padding brings every text record to the same sequence number column, so the length
    // depends only on the number of digits.
    const size_t length = format::text_sequence_offset + sequence_text(faults.record).size();
    if (line.size() != length) {
        return faults.add(0, "record is " + std::to_string(line.size()) + " characters long, not " +
                                 std::to_string(length));
    }
    unsigned sum = 0;
    size_t at = 0;
    while (true) {
        // Room is needed for the tag, its four digits and the end tag; running into the sequence
        // number column means that no checksum field was met.
        if (at + format::field_width + 1 > format::text_sequence_offset)
            return faults.add(at + 1, "no checksum field");
        const char tag = line[at];
        // Added before the checksum test because the checksum covers its own tag, though not its
        // own digits.
        sum += static_cast<unsigned char>(tag);
        if (tag == format::tag_checksum) return check_text_record_end(line, at, sum, faults);
        if (!check_tag_place(tag, faults.record == 0 && at == 0, at + 1, faults,
                             object_form::text)) {
            return;
        }
        object_field field{tag, 0, "", faults.record, static_cast<int>(at + 1)};
        if (!read_hex_word(line, at + 1, field.word, faults)) return;
        const int width = format::name_width(tag);
        const size_t end = at + format::field_width + width;
        // Checked before the name is taken, so a name cannot reach into the columns kept for the
        // checksum and what follows it.
        if (end > last_column(width)) {
            return faults.add(at + 1,
                              "field ends beyond column " + std::to_string(last_column(width)));
        }
        field.name = std::string(line.substr(at + format::field_width, width));
        // Starts after the tag, which is already in the sum.
        sum += char_sum(line, at + 1, end);
        // Fields read before a fault in the same record stay in the list, so a file with faults
        // may hold part of a record.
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
        // An empty line is not skipped; it goes on as a record and fails the length check.
        if (!line.empty() && line[0] == format::closing_mark) {
            check_closing_line(line, faults);
            file.closing_line = std::string(line);
            const std::string_view rest = bytes.substr(at);
            // Exactly one byte may follow, and only >FF; its absence is no fault, it merely leaves
            // end_byte false.
            file.end_byte = rest.size() == 1 && static_cast<unsigned char>(rest[0]) == 0xFF;
            if (!rest.empty() && !file.end_byte) faults.add(0, "text after the closing line");
            return;
        }
        read_text_record(line, file, faults);
        // Bad records count too, which keeps the expected sequence numbers in step with the lines,
        // so one fault does not cause another in each later record.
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
    // The blanks depend on the columns the record would fill as text, not on its bytes here, which
    // are fewer.
    const size_t blanks = format::record_end_blanks(static_cast<int>(column));
    const size_t digits = sequence_text(faults.record).size();
    // May come out shorter than asked for at the end of the file; the size test below catches
    // that.
    const std::string_view tail = bytes.substr(at + 1, blanks + digits + 1);
    const size_t not_blank = tail.find_first_not_of(' ');
    // The first nonblank must stand exactly where the number begins, so too few and too many
    // blanks both fail. With 3 blanks and number 0012 the tail has 8 characters and the first
    // nonblank at 3. The size test comes first, so back() is not called on an empty tail.
    if (tail.size() < blanks + digits + 1 || not_blank != blanks || tail.back() != '\n') {
        // The search gives npos for a tail of blanks only, so it is limited to the tail's size to
        // yield a usable column.
        faults.add(at - start + 2 + std::min(not_blank, tail.size()),
                   "record end is not F, " + std::to_string(blanks) +
                       " blanks, a sequence number and the line end");
        return false;
    }
    check_sequence(tail.substr(blanks, digits), at - start + 2 + blanks, faults);
    // Moves past the F and the tail, line end included, to the first byte of the next record.
    at += 1 + tail.size();
    return true;
}

// One compressed record from `at`; returns false when the reader cannot go on.
bool read_compressed_record(std::string_view bytes, size_t& at, object_file& file,
                            fault_list& faults) {
    const size_t start = at;
    size_t column = 0;  // the text form's column count
    // Only a byte in tag position can end the record: an F inside a word or a name is stepped over
    // with its field.
    while (at < bytes.size() && bytes[at] != format::tag_record_end) {
        const char tag = bytes[at];
        if (!check_tag_place(tag, faults.record == 0 && at == start, at - start + 1, faults,
                             object_form::compressed)) {
            return false;
        }
        const int width = format::name_width(tag);
        // 3 bytes are the tag and a two-byte word, where the text form spends four digits on the
        // word.
        if (at + 3 + width > bytes.size()) {
            faults.add(at - start + 1, "the file ends inside a field");
            return false;
        }
        // Counted in text columns, so that both forms obey the same column limits.
        column += format::field_width + width;
        if (column > last_column(width)) {
            faults.add(at - start + 1,
                       "field ends beyond column " + std::to_string(last_column(width)));
            return false;
        }
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
        // High byte first: >A0 followed by >12 gives >A012. The unsigned bytes keep a low byte
        // from >80 up from spreading its sign into the high half.
        object_field field{tag, static_cast<uint16_t>(byte(at + 1) << 8 | byte(at + 2)),
                           std::string(bytes.substr(at + 3, width)), faults.record,
                           static_cast<int>(at - start + 1)};
        file.fields.push_back(field);
        at += 3 + width;
    }
    return read_compressed_record_end(bytes, at, start, column, faults);
}

void read_compressed(std::string_view bytes, object_file& file) {
    // The input is not split at line ends first, since a byte of a binary word may equal a line
    // end.
    fault_list faults{file};
    size_t at = 0;
    while (at < bytes.size()) {
        // Looked for only where a record would begin, so the same byte inside a field does no
        // harm.
        if (bytes[at] == format::closing_mark) {
            const size_t end = bytes.find('\n', at);
            if (end == std::string_view::npos) return faults.add(0, "closing line has no line end");
            const std::string_view line = bytes.substr(at, end - at);
            check_closing_line(line, faults);
            file.closing_line = std::string(line);
            // Unlike the text form, this one allows no end byte: whatever follows the line end is
            // a fault.
            if (end + 1 != bytes.size()) faults.add(0, "text after the closing line");
            return;
        }
        // Without a sound record end the start of the next record is unknown, so reading stops
        // here.
        if (!read_compressed_record(bytes, at, file, faults)) return;
        file.records = ++faults.record;
    }
    faults.add(0, "no closing line");
}

}  // namespace

std::string trimmed_name(const std::string& name) {
    const size_t end = name.find_last_not_of(' ');
    // A name of blanks only becomes the empty string.
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

object_file read_object(std::string_view bytes) {
    object_file file;
    // Needed before the form is chosen, which looks at the first byte.
    if (bytes.empty()) {
        file.faults.push_back({0, 0, "the file is empty"});
        return file;
    }
    file.form =
        bytes[0] == format::tag_start_compressed ? object_form::compressed : object_form::text;
    if (file.form == object_form::compressed) {
        read_compressed(bytes, file);
    } else {
        read_text(bytes, file);
    }
    return file;
}

}  // namespace kestrel::objtool
