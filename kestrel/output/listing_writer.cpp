#include "kestrel/output/listing_writer.h"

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
    end_listed_line();
}

// A line end that is written (the pass is kept, the line listed, the stream attached).
void listing_writer::end_listed_line() {
    line_dropped_ = false;
    if (heading_due_ || lines_on_page_ + 1 >= page_lines) {
        turn_page();
        return;
    }
    ++lines_on_page_;
    put_char('\n');
}

// A line end that begins a page: after a page header, or under the header of a page just begun
// when its heading is still due. Out of line (the attribute is a hint other compilers ignore),
// so that end_line, which runs for every row, keeps a small stack frame.
[[gnu::noinline]] void listing_writer::turn_page() {
    if (heading_due_) {
        // The empty line under the header is written: this line end begins the page again.
        heading_due_ = false;
        lines_on_page_ = 0;
        write_heading();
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

// The first row holds the flags, line number, tag and location, up to two code fields (or the
// value field) and the source text; more code fields go on continuation rows of two, unless the
// line's continuation rows are switched off. Each row is composed in the room of the longest.
void listing_writer::list_source_line(const listed_line& line) {
    if (discarded_) return;
    const bool forced = line.flags != 0;
    if (listing_off_ && !forced) return;
    if (file_ == nullptr) {
        end_line(forced);
        return;
    }
    end_listed_line();

    // A half word carried in from the previous line and still open was listed there.
    const bool open_listed = line.half_open && !(line.complete_words == 0 && line.carried_byte);
    const int field_count = line.complete_words + (open_listed ? 1 : 0);
    char* const start = room(row_room);
    char* out = format_line_start(line, start);
    int field = 0;
    for (; field < field_count && field < fields_per_row; ++field)
        out = format_code_field(line, field, out);
    int fields = field;
    if (field_count <= fields_per_row && line.value_field) {
        format_hex_word(line.value, out);
        out[4] = line.value_relocatable ? '\'' : ' ';
        out += 5;
        ++fields;
    }
    for (; fields < fields_per_row; ++fields, out += 5) std::memcpy(out, "     ", 5);
    const std::string_view source = line.source.substr(0, source_width);
    if (line.source_padded)
        std::memcpy(out, source.data(), source_width);
    else
        std::memcpy(out, source.data(), source.size());
    row_length_ += static_cast<int>(out + source.size() - start);

    while (field < field_count && !line.continuation_off) {
        end_listed_line();
        char* const row = room(row_room);
        constexpr int indent = sizeof continuation_indent - 1;
        std::memcpy(row, continuation_indent, indent);
        out = row + indent;
        for (int i = 0; i < fields_per_row && field < field_count; ++i, ++field)
            out = format_code_field(line, field, out);
        row_length_ += static_cast<int>(out - row);
    }

    if (is_error_line(line.flags) && line.previous_error_line != 0) {
        end_listed_line();
        static const char pointer[] = "<><><><> Previous Error on line ";
        put(pointer, sizeof pointer - 1);
        put_decimal(line.previous_error_line, 0);
        put_char(line.previous_error_tag);
        put(" <><><><>", 9);
    }
}

// The flags, line number, tag and location fields at out; the position after them.
char* listing_writer::format_line_start(const listed_line& line, char* out) {
    if (line.flags == 0)
        std::memcpy(out, "   ", 3);
    else
        format_flags_field(line.flags, out);
    out += 3;
    if (line.line_number >= 0 && line.line_number <= 99999)
        out += format_line_number(static_cast<unsigned>(line.line_number), out);
    else
        out += format_decimal(line.line_number, 4, out);
    *out++ = line.tag;
    if (line.has_location) {
        format_hex_word(line.location, out);
        out[4] = ' ';
    } else {
        std::memcpy(out, "     ", 5);
    }
    return out + 5;
}

// Code field `index` of the line at out: a complete word, the low byte of a word begun on the
// previous line, or the high byte of the open half word; then the relocation mark.
char* listing_writer::format_code_field(const listed_line& line, int index, char* out) {
    if (index == line.complete_words) {
        format_hex_byte(static_cast<uint8_t>(line.words[index] >> 8), out);
        std::memcpy(out + 2, "  ", 2);
    } else if (index == 0 && line.carried_byte) {
        std::memcpy(out, "  ", 2);
        format_hex_byte(static_cast<uint8_t>(line.words[0] & 0xFF), out + 2);
    } else {
        format_hex_word(line.words[index], out);
    }
    out[4] = line.relocatable[index] ? '\'' : ' ';
    return out + 5;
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

void listing_writer::put_decimal(long value, int width) {
    row_length_ += format_decimal(value, width, room(20));
}

void listing_writer::flush_row() {
    if (row_length_ == 0) return;
    fwrite(row_, 1, static_cast<size_t>(row_length_), file_);
    row_length_ = 0;
}

}  // namespace kestrel
