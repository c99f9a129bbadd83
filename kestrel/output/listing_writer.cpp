#include "kestrel/output/listing_writer.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "kestrel/core/error_flags.h"
#include "kestrel/core/version.h"
#include "kestrel/output/output_file.h"
#include "kestrel/output/text_format.h"

namespace kestrel {

namespace {

const char header_product[] = " 99xx Assembler";  // after the version text
const char maker_notice[] = "(C) Velmora Tools";
const char continuation_indent[] = "             ";  // 13 blanks: flags, line, location
constexpr int fields_per_row = 2;

void copy_cut(char* to, const char* from, size_t capacity) {
    size_t length = strnlen(from, capacity - 1);
    memcpy(to, from, length);
    to[length] = '\0';
}

}  // namespace

void listing_writer::set_module_name(const char* name) {
    format_padded(name, 8, module_name_);
    module_name_[8] = '\0';
    header_length_ = -1;
}

void listing_writer::set_title(const char* title) {
    copy_cut(title_, title, sizeof title_);
    header_length_ = -1;
}

void listing_writer::set_date_time(const char* date, const char* time) {
    copy_cut(date_, date, sizeof date_);
    copy_cut(time_, time, sizeof time_);
    header_length_ = -1;
}

void listing_writer::follow_heading(const char* module_name, const std::string& title) {
    followed_module_name_ = module_name;
    followed_title_ = &title;
}

void listing_writer::start_pass() {
    flush_row();
    restart_output_file(file_);
    lines_on_page_ = page_lines;
    page_start_lines_ = 0;
    page_number_ = 0;
    listing_off_ = false;
    discarded_ = false;
    line_dropped_ = false;
    heading_ = heading_kind::none;
    page_heading_ = heading_kind::none;
    heading_due_ = false;
}

void listing_writer::newline() {
    end_line(false);
}

void listing_writer::write(std::string_view text) {
    if (line_dropped_ || file_ == nullptr) return;
    put(text.data(), static_cast<int>(text.size()));
}

void listing_writer::new_page() {
    if (page_number_ == 0) return;
    if (lines_on_page_ != page_start_lines_) {
        lines_on_page_ = page_lines;
        return;
    }
    // The page just begun is used as it is; it still needs the heading set since.
    heading_due_ = heading_ != page_heading_ && heading_ != heading_kind::none;
}

// `forced` lists the line end even with the listing off: the line has error flags. Line ends,
// page headers and text join the row being composed; what the writer writes straight to the
// file is preceded by flushing the row, so the order of the bytes stays as written.
void listing_writer::end_line(bool forced) {
    if (discarded_ || (listing_off_ && !forced) || file_ == nullptr) {
        flush_row();
        line_dropped_ = true;
        return;
    }
    line_dropped_ = false;
    if (heading_due_) {
        // The empty line under the header is written: this line end begins the page again.
        heading_due_ = false;
        lines_on_page_ = 0;
        write_heading();
        return;
    }
    if (++lines_on_page_ < page_lines) {
        put_char('\n');
        return;
    }
    write_page_header();
    put_char('\n');
    write_heading();
}

// The heading under a page header; the page's first line begins after it.
void listing_writer::write_heading() {
    if (heading_ != heading_kind::none) {
        put_text(heading_ == heading_kind::file_table ? "FILE TAG PATHNAME\n\n"
                                                      : "SYMBOL VALUE  DEFN   REFERENCES\n\n");
        lines_on_page_ += 2;
    }
    page_heading_ = heading_;
    page_start_lines_ = lines_on_page_;
}

void listing_writer::write_page_header() {
    if (followed_title_ != nullptr) follow_module_name_and_title();
    if (header_length_ < 0) compose_header();
    if (page_number_ != 0) put("\n\f", 2);
    put(header_, header_length_);
    page_number_ = static_cast<uint16_t>(page_number_ + 1);
    put_decimal(page_number_, 0);
    put_char('\n');
    lines_on_page_ = 0;
}

// The module name and title followed are taken again when they differ from those the header
// was composed from (the same name with other characters after its NUL is taken again too,
// which changes nothing).
void listing_writer::follow_module_name_and_title() {
    constexpr size_t name_length = sizeof header_module_name_ - 1;
    if (std::strncmp(followed_module_name_, header_module_name_, name_length) == 0 &&
        *followed_title_ == header_title_)
        return;
    std::strncpy(header_module_name_, followed_module_name_, name_length);
    header_title_ = *followed_title_;
    set_module_name(followed_module_name_);
    set_title(followed_title_->c_str());
}

// Module name and title, then the product line up to the page number.
void listing_writer::compose_header() {
    const int title_length = static_cast<int>(strnlen(title_, 80));
    const int length = std::snprintf(header_, sizeof header_, "%s%.*s\n%s%s %s [%s %s] PAGE ",
                                     module_name_, title_length, title_, version_text,
                                     header_product, maker_notice, date_, time_);
    static_assert(header_capacity > 8 + 80 + 1 + sizeof version_text + sizeof header_product +
                                        sizeof maker_notice + 2 * 16 + 10);
    header_length_ = length;
}

void listing_writer::list_source_line(const listed_line& line) {
    if (!is_plain(line) || !takes_plain_line()) {
        list_line_by_fields(line);
        return;
    }
    plain_line plain;
    plain.line_number = static_cast<unsigned>(line.line_number);
    plain.tag = line.tag;
    plain.has_location = line.has_location;
    plain.location = line.location;
    plain.word_count = line.complete_words;
    plain.words = line.words;
    plain.relocatable = line.relocatable;
    plain.source = line.source;
    plain.source_length = static_cast<int>(strnlen(line.source, source_width));
    char padded[source_width] = {};
    if (!line.source_padded) {
        std::memcpy(padded, line.source, static_cast<size_t>(plain.source_length));
        plain.source = padded;
    }
    list_plain_line(plain);
}

void listing_writer::list_line_by_fields(const listed_line& line) {
    if (discarded_) return;
    const bool forced = line.flags != 0;
    if (listing_off_ && !forced) return;
    end_line(forced);
    if (file_ == nullptr) return;

    if (line.flags == 0) {
        put_blank_run(3);
    } else {
        char field[4];
        format_flags_field(line.flags, field);
        put(field, 3);
    }
    if (line.line_number >= 0 && line.line_number <= 99999)
        row_length_ += format_line_number(static_cast<unsigned>(line.line_number), room(5));
    else
        put_decimal(line.line_number, 4);
    put_char(line.tag);
    if (line.has_location) {
        put_hex_word(line.location);
        put_char(' ');
    } else {
        put_blank_run(5);
    }
    write_code_fields(line, forced);

    if (is_error_line(line.flags) && line.previous_error_line != 0) {
        end_line(forced);
        static const char pointer[] = "<><><><> Previous Error on line ";
        put(pointer, sizeof pointer - 1);
        put_decimal(line.previous_error_line, 0);
        put_char(line.previous_error_tag);
        put(" <><><><>", 9);
    }
}

// Up to two fields per row; the source text follows the first row, more fields
// go on continuation rows unless the line's continuation rows are switched off.
void listing_writer::write_code_fields(const listed_line& line, bool forced) {
    code_row row;
    for (int i = 0; i < line.complete_words && begin_field(line, forced, row); ++i) {
        if (i == 0 && line.carried_byte) {
            put_blank_run(2);
            put_hex_byte(static_cast<uint8_t>(line.words[i] & 0xFF));
        } else {
            put_hex_word(line.words[i]);
        }
        end_field(line.relocatable[i], row);
    }
    // A half word carried in from the previous line and still open was listed there.
    const bool only_carried = line.complete_words == 0 && line.carried_byte;
    if (line.half_open && !only_carried && begin_field(line, forced, row)) {
        const int open = line.complete_words;
        put_hex_byte(static_cast<uint8_t>(line.words[open] >> 8));
        put_blank_run(2);
        end_field(line.relocatable[open], row);
    }
    if (row.source_written) return;
    if (line.value_field) {
        put_hex_word(line.value);
        end_field(line.value_relocatable, row);
    }
    for (; row.fields < fields_per_row; ++row.fields) put_blank_run(5);
    put(line.source, static_cast<int>(strnlen(line.source, source_width)));
}

// Makes room for one more code field: a full row ends (after the source text, the
// first time) and a continuation row begins. False when no more fields are listed.
bool listing_writer::begin_field(const listed_line& line, bool forced, code_row& row) {
    if (row.fields < fields_per_row) return true;
    if (!row.source_written) put(line.source, static_cast<int>(strnlen(line.source, source_width)));
    row.source_written = true;
    if (line.continuation_off) return false;
    end_line(forced);
    put(continuation_indent, sizeof continuation_indent - 1);
    row.fields = 0;
    return true;
}

void listing_writer::end_field(bool relocatable, code_row& row) {
    put_char(relocatable ? '\'' : ' ');
    ++row.fields;
}

// Nearly every listed line has no flags, at most two code words and its line end within the
// page. Such a line is composed straight into the row after one check of the room, instead of
// field by field.
bool listing_writer::is_plain(const listed_line& line) const {
    return line.flags == 0 && line.complete_words <= fields_per_row && !line.half_open &&
           !line.carried_byte && !line.value_field && line.line_number >= 0 &&
           line.line_number <= 99999;
}

void listing_writer::list_plain_line(const plain_line& line) {
    ++lines_on_page_;
    line_dropped_ = false;
    char* const start = room(plain_line_room);
    char* out = start;
    std::memcpy(out, "\n   ", 4);  // line end and the empty flags field
    out += 4;
    out += format_line_number(line.line_number, out);
    *out++ = line.tag;
    // The location and the two code fields begin blank (two fixed stores); the source text
    // overwrites the sixteenth blank.
    std::memcpy(out, "                ", 16);
    if (line.has_location) format_hex_word(line.location, out);
    out += 5;
    if (line.word_count > 0) {
        format_hex_word(line.words[0], out);
        out[4] = line.relocatable[0] ? '\'' : ' ';
        if (line.word_count > 1) {
            format_hex_word(line.words[1], out + 5);
            out[9] = line.relocatable[1] ? '\'' : ' ';
        }
    }
    out += 2 * 5;
    out = copy_source(line.source, line.source_length, out);
    row_length_ += static_cast<int>(out - start);
}

void listing_writer::list_continuation_rows(const uint16_t* words, const bool* relocatable,
                                            int count) {
    for (int i = 0; i < count; i += fields_per_row) {
        ++lines_on_page_;
        constexpr int indent = sizeof continuation_indent - 1;
        char* const start = room(1 + indent + fields_per_row * 5);
        char* out = start;
        *out++ = '\n';
        std::memcpy(out, continuation_indent, indent);
        out += indent;
        for (int field = i; field < count && field < i + fields_per_row; ++field) {
            format_hex_word(words[field], out);
            out[4] = relocatable[field] ? '\'' : ' ';
            out += 5;
        }
        row_length_ += static_cast<int>(out - start);
    }
}

// The source text of a listed line, `length` characters: copied as one block of source_width
// (the buffer holds as many), the row then taking only the text.
char* listing_writer::copy_source(const char* source, int length, char* out) {
    std::memcpy(out, source, source_width);
    return out + length;
}

void listing_writer::put_text(const char* text) {
    put(text, static_cast<int>(std::strlen(text)));
}

void listing_writer::put(const char* text, int length) {
    if (length > row_capacity) {
        flush_row();
        fwrite(text, 1, static_cast<size_t>(length), file_);
        return;
    }
    memcpy(room(length), text, static_cast<size_t>(length));
    row_length_ += length;
}

char* listing_writer::room(int length) {
    if (row_length_ + length > row_capacity) flush_row();
    return row_ + row_length_;
}

void listing_writer::put_char(char c) {
    *room(1) = c;
    ++row_length_;
}

void listing_writer::put_blank_run(int count) {
    memset(room(count), ' ', static_cast<size_t>(count));
    row_length_ += count;
}

void listing_writer::put_hex_word(uint16_t word) {
    row_length_ += format_hex_word(word, room(4));
}

void listing_writer::put_hex_byte(uint8_t byte) {
    row_length_ += format_hex_byte(byte, room(2));
}

namespace {

const decimal_pairs& decimal = decimal_digit_pairs;

}  // namespace

// Page numbers and previous-error lines take the first path: five digits at most, made with
// zeros in front, which then become blanks.
void listing_writer::put_decimal(long value, int width) {
    char* out = room(20);
    if (value < 0 || value > 99999 || width > 5) {
        row_length_ += format_decimal(value, width, out);
        return;
    }
    const auto number = static_cast<uint32_t>(value);
    char text[8] = {};
    text[0] = static_cast<char>('0' + number / 10000);
    std::memcpy(text + 1, decimal.digits[number / 100 % 100], 2);
    std::memcpy(text + 3, decimal.digits[number % 100], 2);
    const int digits = number < 10      ? 1
                       : number < 100   ? 2
                       : number < 1000  ? 3
                       : number < 10000 ? 4
                                        : 5;
    for (int i = 0; i < 5 - digits; ++i) text[i] = ' ';
    const int length = digits > width ? digits : width;
    // The last `length` of the five characters, moved to the front of eight bytes and stored at
    // once (the row has room for 20): no copy of a length known only now.
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t field;
        std::memcpy(&field, text, 8);
        field >>= 8 * (5 - length);
        std::memcpy(out, &field, 8);
    } else {
        std::memmove(out, text + 5 - length, static_cast<size_t>(length));
    }
    row_length_ += length;
}

void listing_writer::flush_row() {
    if (row_length_ == 0) return;
    fwrite(row_, 1, static_cast<size_t>(row_length_), file_);
    row_length_ = 0;
}

}  // namespace kestrel
