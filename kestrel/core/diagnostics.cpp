/*
 * Collects the lines that carry error flags and later writes them to the console's error stream,
 * one text line each. note_error_line appends to run.error_lines, and write_diagnostics prints
 * that list in the order it was filled, then empties it, so a second call prints nothing.
 */
#include "kestrel/core/diagnostics.h"

#include <cstdio>
#include <new>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/error_flags.h"

namespace kestrel {

namespace {

// The file as named: the source file's composed name, a COPY file's name as its COPY line
// wrote it.
const std::string& file_name(const assembler_run& run, uint16_t number) {
    const std::vector<file_entry>& table = run.source.file_table;
    // Numbers from 2 up index the file table, so 3 gives table[1]; 0, 1 and numbers past the
    // table's end fall back to the main path.
    if (number >= 2 && number - 2u < table.size()) return table[number - 2u].name;
    return run.source.main_path;
}

void write_line(assembler_run& run, const error_line& line) {
    std::string text = file_name(run, line.file_number);
    char number[16];
    std::snprintf(number, sizeof number, ":%u: error: ", static_cast<unsigned>(line.line_number));
    text += number;
    std::string meanings;
    for (int i = 0; i < error_letter_count; ++i) {
        const uint16_t bit = static_cast<uint16_t>(1u << i);
        // The far jump bit is left out of both the letters and the meanings.
        if (bit == flag_far_jump || (line.flags & bit) == 0) continue;
        text += error_letters[i];
        if (!meanings.empty()) meanings += "; ";
        meanings += error_meanings[i];
    }
    text += ": " + meanings + "\n";
    run.console.write_error(text);
}

}  // namespace

bool diagnostics_wanted(const std::optional<std::string>& value) {
    return value && !value->empty() && *value != "0";
}

void note_error_line(assembler_run& run) {
    try {
        // Number and flags are copied, so later changes to run.line do not alter the entry.
        run.error_lines.push_back(
            error_line{run.line.file_number, run.line.number, run.line.error_flags});
    } catch (const std::bad_alloc&) {
        // Without memory the line is only in the listing.
    }
}

void write_diagnostics(assembler_run& run) {
    for (const error_line& line : run.error_lines) write_line(run, line);
    run.error_lines.clear();
}

}  // namespace kestrel
