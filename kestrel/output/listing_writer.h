// The paged listing: line ends with page headers and repeated headings, source
// lines with flags, line number, location and code fields, the previous-error
// chain and the listing-off control.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "kestrel/core/sinks.h"

namespace kestrel {

// Everything the listing shows of one finished source line.
struct listed_line {
    uint16_t flags = 0;
    int line_number = 0;
    char tag = ' ';
    bool has_location = true;
    uint16_t location = 0;
    // Code words of the line; words[complete_words] is the open half word if any.
    const uint16_t* words = nullptr;
    const bool* relocatable = nullptr;
    int complete_words = 0;
    bool half_open = false;
    bool carried_byte = false;  // words[0] was begun on the previous line
    // EQU and SET lines show the value instead of code.
    bool value_field = false;
    uint16_t value = 0;
    bool value_relocatable = false;
    bool continuation_off = false;
    const char* source = "";
    // The source text lies in a buffer of at least source_width characters (the run's line
    // buffer), so it may be copied as one block of that size whatever its length.
    bool source_padded = false;
    // The last error line listed before this one (0 if none), for the error chain.
    int previous_error_line = 0;
    char previous_error_tag = ' ';
};

// A line as nearly every listed line is: no flags, no value field, no half word. Its source
// text lies in a buffer of at least source_width characters.
struct plain_line {
    unsigned line_number = 0;  // at most 99999
    char tag = ' ';
    bool has_location = true;
    uint16_t location = 0;
    int word_count = 0;  // the row lists at most 2
    const uint16_t* words = nullptr;
    const bool* relocatable = nullptr;
    const char* source = "";
    int source_length = 0;  // characters of source listed, at most source_width
};

class listing_writer {
  public:
    static constexpr int page_lines = 58;
    static constexpr int source_width = 57;
    static constexpr int title_capacity = 81;

    void attach(FILE* file) { file_ = file; }
    // The stream, for writing to it directly: what the writer holds is written out first.
    FILE* file() {
        flush();
        return file_;
    }
    // Writes out the listed lines the writer still holds. Whoever writes to the stream itself,
    // or flushes, rewinds or closes it, calls this first.
    void flush() { flush_row(); }

    void set_module_name(const char* name);
    void set_title(const char* title);
    void set_date_time(const char* date, const char* time);
    // Page headers show the module name (8 characters) and title found here when the header
    // is written, so that a renaming during the pass is looked at once a page, not once a line.
    void follow_heading(const char* module_name, const std::string& title);

    // Start of an output pass: empties the file and resets paging and the listing-off flag.
    void start_pass();
    // While set (a far jump was registered), the pass writes nothing.
    void set_pass_discarded(bool discarded) { discarded_ = discarded; }

    // Ends the current listing line; a new page begins after 58 line ends.
    void newline();
    // Text of the current line. Dropped when the line end before it was not written.
    void write(std::string_view text);
    // The next line end starts a new page unless the current page is still empty.
    void new_page();
    void set_heading(heading_kind heading) { heading_ = heading; }

    // Lists one finished source line; with the listing off only lines with flags.
    void list_source_line(const listed_line& line);
    // True when a plain line of `rows` rows would be listed within the current page with
    // nothing else to do first (no page header, heading or dropped line): then list_plain_line
    // may list it.
    bool takes_plain_line(int rows = 1) const {
        return lines_on_page_ + rows < page_lines && !discarded_ && !listing_off_ &&
               !heading_due_ && file_ != nullptr;
    }
    // Composes the line straight into the row after one check of the room.
    void list_plain_line(const plain_line& line);
    // More code words of the plain line just listed, on rows of two fields after the blanks of
    // the flags, line number and location fields (the plain line took the rows into account).
    void list_continuation_rows(const uint16_t* words, const bool* relocatable, int count);

    // Off: only lines with error flags (and their line ends) are written.
    void set_listing_off(bool off) { listing_off_ = off; }
    bool listing_off() const { return listing_off_; }
    int page_number() const { return page_number_; }

  private:
    bool is_plain(const listed_line& line) const;
    void list_line_by_fields(const listed_line& line);
    void end_line(bool forced);
    void write_page_header();
    void follow_module_name_and_title();
    void compose_header();
    void write_heading();
    // The code fields of the row being written.
    struct code_row {
        int fields = 0;
        bool source_written = false;
    };
    void write_code_fields(const listed_line& line, bool forced);
    bool begin_field(const listed_line& line, bool forced, code_row& row);
    void end_field(bool relocatable, code_row& row);

    // Listed lines are composed here and written out when the buffer is full (one library call
    // for many lines), before anything the writer writes straight to the stream, and by
    // flush(). The size is the listing stream's buffer size: a full buffer goes to the file in
    // one write.
    static constexpr int row_capacity = 8192;
    void put(const char* text, int length);
    void put_text(const char* text);
    // Space for `length` more characters (at most row_capacity), written out first if needed.
    char* room(int length);
    void put_char(char c);
    void put_blank_run(int count);  // at most row_capacity blanks
    void put_hex_word(uint16_t word);
    void put_hex_byte(uint8_t byte);
    void put_decimal(long value, int width);  // width at most 20
    // The longest plain line: line end, flags, line number, tag, location, two code fields
    // and the source text.
    static constexpr int plain_line_room = 1 + 3 + 5 + 1 + 5 + 2 * 5 + source_width;
    static char* copy_source(const char* source, int length, char* out);
    void flush_row();
    char row_[row_capacity];
    int row_length_ = 0;

    FILE* file_ = nullptr;
    const char* followed_module_name_ = nullptr;
    const std::string* followed_title_ = nullptr;
    char module_name_[9] = "        ";
    char title_[title_capacity + 1] = "";
    char date_[16] = "";
    char time_[16] = "";
    // The page header up to its page number, composed again only when the module name, title,
    // date or time changed: a header is then one copy. header_length_ < 0 when it is due.
    static constexpr int header_capacity = 256;
    char header_[header_capacity];
    int header_length_ = -1;
    // The followed module name and title the header was composed from.
    char header_module_name_[9] = "";
    std::string header_title_;
    int lines_on_page_ = page_lines;
    int page_start_lines_ = 0;
    int page_number_ = 0;
    bool listing_off_ = false;
    bool discarded_ = false;
    bool line_dropped_ = false;
    heading_kind heading_ = heading_kind::none;
    // The heading the current page was begun with.
    heading_kind page_heading_ = heading_kind::none;
    // new_page on a page just begun without the heading now set: the next line end writes it.
    bool heading_due_ = false;
};

}  // namespace kestrel
