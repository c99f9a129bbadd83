// The run's reports in the listing: the statistics block and file table at the
// head of every output pass, and the error summary at the end of the run.
#pragma once

#include "listing_writer.h"

namespace kestrel {

struct run_statistics {
    long lines_read = 0;  // line reads of the previous pass
    int symbols = 0;
    int symbols_max = 0;
    int clashes = 0;
    long symbol_memory = 0;
    long xref_memory = 0;
    long free_memory = 0;
    int far_jumps = 0;
    const char* const* arguments = nullptr;  // command-line arguments, first to last
    int argument_count = 0;
};

struct file_table_row {
    char tag;
    const char* name;
};

// The statistics lines, each after a line end, then one more line end.
void write_statistics(listing_writer& listing, const run_statistics& statistics);

// The table of source files (the main file first), with its heading repeated on
// every page it fills; the next listing line then starts a new page. Writes
// nothing when no COPY file was opened.
void write_file_table(listing_writer& listing, const char* main_path, const file_table_row* rows,
                      int row_count);

// "No Errors" or the error count with the last error line, after two line ends;
// an open conditional adds the nesting error first. Ends with one line end.
// The listing is switched on first so that the summary is always readable.
void write_error_summary(listing_writer& listing, bool nesting_error);

}  // namespace kestrel
