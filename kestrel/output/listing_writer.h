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
    std::string_view source;  // the first source_width characters are listed
    // source.data() lies in a buffer of at least source_width characters (the run's line
    // buffer), so that the text is copied as one block of that size whatever its length.
    bool source_padded = false;
    // The last error line listed before this one (0 if none), for the error chain.
    int previous_error_line = 0;
    char previous_error_tag = ' ';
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

    // Off: only lines with error flags (and their line ends) are written.
    void set_listing_off(bool off) { listing_off_ = off; }
    bool listing_off() const { return listing_off_; }
    int page_number() const { return page_number_; }

  private:
    void end_line(bool forced);
    void end_listed_line();
    void turn_page();
    void write_page_header();
    void follow_module_name_and_title();
    void compose_header();
    void write_heading();
    // The longest row of a listed line: flags, line number (up to 20 characters), tag,
    // location, three fields (two code fields and a value field) and the source text.
    static constexpr int row_room = 3 + 20 + 1 + 5 + 3 * 5 + source_width;
    static char* format_line_start(const listed_line& line, char* out);
    static char* format_code_field(const listed_line& line, int index, char* out);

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
    void put_decimal(long value, int width);  // width at most 20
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
