// TITL, PAGE, LIST, UNL, TUN, BUN, DUN, COPY, OPTION and DREG: listing controls, source
// inclusion and the options a source can switch on.
#include <cstring>
#include <string_view>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/directives.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/scanner.h"
#include "kestrel/core/source_input.h"

namespace kestrel {

namespace {

constexpr size_t max_title = 81;
constexpr size_t max_copy_name = 190;
// A word longer than this stops the letter loop in handle_option at 32 letters; no option is that
// long, so apply_option refuses it and the line is flagged.
constexpr size_t max_option_word = 32;

void flag(assembler_run& run, uint16_t bits) {
    run.line.error_flags |= bits;
}

bool is_letter(uint16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upper(uint16_t c) {
    // Only a to z move, by 32: 'a' (97) becomes 'A' (65). Options can thus be written in either
    // case, while apply_option compares with capitals only.
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
}

// Applies one OPTION word; false for a word that is not an option.
bool apply_option(assembler_run& run, std::string_view word) {
    listing_controls& listing = run.listing;
    if (word == "XREF")
        run.opts.cross_reference = true;
    else if (word == "SYMT")
        run.opts.local_symbols = true;
    else if (word == "NOLIST")
        listing.listing_off = true;
    else if (word == "LIST")
        listing.listing_off = false;
    else if (word == "TUNLST")
        listing.text_continuation_off = true;
    else if (word == "DUNLST")
        listing.data_continuation_off = true;
    else if (word == "BUNLST")
        listing.byte_continuation_off = true;
    else if (word != "OBJ" && word != "MUNLST")
        return false;
    // OBJ and MUNLST end here too: they are accepted but change no setting.
    return true;
}

}  // namespace

void handle_titl(assembler_run& run) {
    run.line.no_location = true;
    next_char(run);
    if (run.line.ch != '\'') {
        flag(run, flag_syntax);
        return;
    }
    std::string& title = run.listing.title;
    // The old title is dropped only once the opening quote is found, so a line flagged above
    // leaves the earlier title in force.
    title.clear();
    for (next_char(run); run.line.ch != '\'' && run.line.ch != 0; next_char(run)) {
        // Characters past the limit are read but not stored, so the scan still arrives at the
        // closing quote.
        if (title.size() < max_title) title += static_cast<char>(run.line.ch);
    }
    if (run.line.ch == '\'') next_char(run);
}

void handle_page(assembler_run& run) {
    run.line.no_location = true;
    // Earlier passes write no listing, and even in the output pass the pointer is null when none
    // was asked for.
    if (run.output_pass() && run.out.listing) run.out.listing->new_page(run);
}

void handle_list(assembler_run& run) {
    run.listing.listing_off = false;
}

void handle_unl(assembler_run& run) {
    run.listing.listing_off = true;
}

void handle_tun(assembler_run& run) {
    run.line.no_location = true;
    run.listing.text_continuation_off = true;
}

void handle_bun(assembler_run& run) {
    run.line.no_location = true;
    run.listing.byte_continuation_off = true;
}

void handle_dun(assembler_run& run) {
    run.line.no_location = true;
    run.listing.data_continuation_off = true;
}

void handle_copy(assembler_run& run) {
    run.line.no_location = true;
    char name[max_copy_name + 1];
    size_t length = 0;
    if (run.opts.extended) {
        length = extended_file_name(run.line.text + run.line.pos + 1, name, max_copy_name);
        // extended_file_name reads the text directly and does not move the scan, so position and
        // character are set by hand to the end of the line.
        run.line.pos = run.line.text_length;
        run.line.ch = 0;
    } else {
        // Here the name ends at the first blank, and characters beyond max_copy_name are skipped
        // so that the buffer is not overrun.
        for (next_char(run); run.line.ch != ' ' && run.line.ch != 0; next_char(run)) {
            if (length < max_copy_name) name[length++] = static_cast<char>(run.line.ch);
        }
    }
    flag(run, open_copy_file(run, std::string_view(name, length)));
}

void handle_option(assembler_run& run) {
    run.line.no_location = true;
    // The step at the top of each round passes either the place before the operand or the comma
    // that ended the last word. For "XREF,SYMT" the first round stops on the comma and the second
    // reads SYMT. An empty word, as after a trailing comma, is flagged; options applied before a
    // bad word stay in force.
    do {
        next_char(run);
        char word[max_option_word];
        size_t length = 0;
        for (; is_letter(run.line.ch) && length < max_option_word; next_char(run)) {
            word[length++] = upper(run.line.ch);
        }
        if (!apply_option(run, std::string_view(word, length))) {
            flag(run, flag_syntax);
            return;
        }
    } while (run.line.ch == ',');
}

void handle_dreg(assembler_run& run) {
    run.line.no_location = true;
}

}  // namespace kestrel
