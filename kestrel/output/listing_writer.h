// The paged listing: line ends with page headers and repeated headings, source
// lines with flags, line number, location and code fields, the previous-error
// chain, the listing controls and the count of error lines of the pass.
#pragma once

#include <cstdint>
#include <cstdio>

namespace kestrel {

// Error flag bits of a source line, in the order their letters are listed.
namespace line_error {
constexpr uint16_t far_jump = 0x0001;  // "+": not an error
constexpr uint16_t symbol_use = 0x0002;
constexpr uint16_t multiple = 0x0004;
constexpr uint16_t operation = 0x0008;
constexpr uint16_t syntax = 0x0010;
constexpr uint16_t range = 0x0020;
constexpr uint16_t dxop_name = 0x0040;
constexpr uint16_t conditional = 0x0080;
constexpr uint16_t relocation = 0x0100;
constexpr uint16_t label = 0x0200;
constexpr uint16_t term = 0x0400;
constexpr uint16_t undefined = 0x0800;
constexpr uint16_t file = 0x1000;
constexpr int letter_count = 13;
}  // namespace line_error

// The letters of the flags in listing order ("+XMOSRDCTLGUF").
extern const char line_error_letters[line_error::letter_count + 1];

// The 3-character flags field: letters in order, blank-padded, cut to 3.
void format_flags_field(uint16_t flags, char out[3]);

// True when the flags hold an error (any flag but the far-jump mark).
bool is_error_line(uint16_t flags);

enum class listing_heading { none, file_table, cross_reference };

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
};

enum class continuation_kind { text, byte, data };

class listing_writer {
  public:
    static constexpr int page_lines = 58;
    static constexpr int source_width = 57;
    static constexpr int title_capacity = 81;

    void attach(FILE* file) { file_ = file; }
    FILE* file() const { return file_; }

    void set_module_name(const char* name);
    void set_title(const char* title);
    const char* title() const { return title_; }
    void set_date_time(const char* date, const char* time);

    // Start of an output pass: empties the file and resets paging, controls and errors.
    void start_pass();
    // While set (a far jump was registered), the pass writes nothing.
    void set_pass_discarded(bool discarded) { discarded_ = discarded; }

    // Ends the current listing line; a new page begins after 58 line ends.
    void newline();
    // Text of the current line. Dropped when the line end before it was not written.
    void write(const char* text);
    // The next line end starts a new page unless the current page is still empty.
    void new_page();
    void set_heading(listing_heading heading) { heading_ = heading; }

    // Lists one finished source line and counts it when it is an error line.
    void list_source_line(const listed_line& line);

    void set_listing_off(bool off) { listing_off_ = off; }
    bool listing_off() const { return listing_off_; }
    void set_continuation_off(continuation_kind kind) { continuation_off_[index(kind)] = true; }
    bool continuation_off(continuation_kind kind) const { return continuation_off_[index(kind)]; }

    int error_count() const { return error_count_; }
    void add_error() { ++error_count_; }
    int last_error_line() const { return last_error_line_; }
    char last_error_tag() const { return last_error_tag_; }
    int page_number() const { return page_number_; }

  private:
    static int index(continuation_kind kind) { return static_cast<int>(kind); }
    void end_line(bool forced);
    void write_page_header();
    void write_code_fields(const listed_line& line, bool forced);

    FILE* file_ = nullptr;
    char module_name_[9] = "        ";
    char title_[title_capacity + 1] = "";
    char date_[16] = "";
    char time_[16] = "";
    int lines_on_page_ = page_lines;
    int page_start_lines_ = 0;
    int page_number_ = 0;
    bool listing_off_ = false;
    bool continuation_off_[3] = {false, false, false};
    bool discarded_ = false;
    bool line_dropped_ = false;
    listing_heading heading_ = listing_heading::none;
    int error_count_ = 0;
    int last_error_line_ = 0;
    char last_error_tag_ = ' ';
};

}  // namespace kestrel
