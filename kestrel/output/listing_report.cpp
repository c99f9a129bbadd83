/*
 * Writes the run's statistics, its source file table and its closing error summary as text through
 * the listing writer. Each report begins with a line end, since the writer decides there whether
 * the line is listed, and text written after a suppressed line end is dropped.
 */
#include "listing_report.h"

#include "text_format.h"

namespace kestrel {

namespace {

void write_decimal(listing_writer& listing, long value, int width) {
    char text[24];
    // format_decimal returns the length, which places the NUL that write needs to find the end of
    // the text.
    text[format_decimal(value, width, text)] = '\0';
    listing.write(text);
}

// The line is left open, so the caller can append to it, as the symbol count does with its
// maximum.
void write_number_line(listing_writer& listing, const char* label, long value, const char* after) {
    listing.newline();
    listing.write(label);
    write_decimal(listing, value, 0);
    listing.write(after);
}

}  // namespace

void write_statistics(listing_writer& listing, const run_statistics& s) {
    write_number_line(listing, "No. of Lines  : ", s.lines_read, "");
    write_number_line(listing, "No. of Symbols: ", s.symbols, " (");
    write_decimal(listing, s.symbols_max, 0);
    listing.write(" max)");
    write_number_line(listing, "Clash count   : ", s.clashes, " ");
    write_number_line(listing, "Symbol Memory : ", s.symbol_memory, " Bytes");
    write_number_line(listing, "X-Ref  Memory : ", s.xref_memory, " Bytes");
    write_number_line(listing, "Free   Memory : ", s.free_memory, " Bytes");
    write_number_line(listing, "Far Jumps     : ", s.far_jumps, "");
    listing.newline();
    listing.write("Command line  :");
    for (int i = 0; i < s.argument_count; ++i) {
        listing.write(" ");
        listing.write(s.arguments[i]);
    }
    listing.newline();
}

void write_file_table(listing_writer& listing, const char* main_path, const file_table_row* rows,
                      int row_count) {
    if (row_count == 0) return;
    listing.newline();
    listing.write("FILE TAG PATHNAME");
    // From here on a page break repeats the heading above the rows.
    listing.set_heading(listing_heading::file_table);
    listing.newline();
    // Row 0 is the main file, which has a blank tag and no entry in rows, so file i sits at rows[i
    // - 1]. Two COPY files give the numbers 1 to 3, the last from rows[1].
    for (int i = 0; i <= row_count; ++i) {
        write_decimal(listing, i + 1, 4);
        const char tag[6] = {' ', ' ', i == 0 ? ' ' : rows[i - 1].tag, ' ', ' ', '\0'};
        listing.write(tag);
        listing.write(i == 0 ? main_path : rows[i - 1].name);
        listing.newline();
    }
    // Cleared before the next page starts, or that page would carry the file table heading too.
    listing.set_heading(listing_heading::none);
    listing.new_page();
}

void write_error_summary(listing_writer& listing, bool nesting_error) {
    listing.set_listing_off(false);
    listing.newline();
    listing.newline();
    if (nesting_error) {
        // Added before error_count is read below, so the total includes the nesting error.
        listing.add_error();
        listing.write("<><><><><><><> CONDITIONAL ASSEMBLY NESTING ERROR <><><><><><><>");
        listing.newline();
    }
    const int errors = listing.error_count();
    if (errors == 0) {
        listing.write("No Errors");
    } else {
        write_decimal(listing, errors, 0);
        listing.write(errors == 1 ? " Error" : " Errors");
        // Zero means no line is known for the last error. Otherwise the tag follows the number
        // directly, as in 12A.
        if (listing.last_error_line() != 0) {
            listing.write(", Last error at line ");
            write_decimal(listing, listing.last_error_line(), 0);
            const char tag[2] = {listing.last_error_tag(), '\0'};
            listing.write(tag);
        }
    }
    listing.newline();
}

}  // namespace kestrel
