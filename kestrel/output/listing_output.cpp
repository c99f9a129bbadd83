#include "kestrel/output/listing_output.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/output/symbol_listing.h"

namespace kestrel {

void listing_output::start_pass(assembler_run& run) {
    writer_.attach(run.listing_file);
    writer_.follow_heading(run.module_name, run.listing.title);
    writer_.set_date_time(run.date_text, run.time_text);
    writer_.start_pass();
    sync(run);
}

// The listing controls live in the run, where the directives set them. Once the
// source of the pass is over, what follows (summary, symbol tables) is always listed.
// IDT and TITL may change the module name and title during the pass; the writer looks them up
// in the run when it writes a page header.
void listing_output::sync(const assembler_run& run) {
    writer_.set_listing_off(run.listing.listing_off && !run.source.end_of_source);
    writer_.set_pass_discarded(run.far_jumps.new_far_jump);
}

void listing_output::newline(assembler_run& run) {
    sync(run);
    writer_.newline();
}

void listing_output::text(assembler_run&, std::string_view text) {
    writer_.write(text);
}

void listing_output::new_page(assembler_run&) {
    writer_.new_page();
}

void listing_output::set_heading(assembler_run&, heading_kind kind) {
    writer_.set_heading(kind);
}

void listing_output::source_line(assembler_run& run) {
    sync(run);
    const line_state& source = run.line;
    const code_buffer& code = run.code;
    listed_line line;
    line.flags = source.error_flags;
    line.line_number = source.number;
    line.tag = source.tag;
    line.has_location = !source.no_location;
    line.location = run.loc.line_location;
    line.words = code.words;
    line.relocatable = code.relocatable;
    line.complete_words = code.word_count;
    line.half_open = code.half_word_open;
    line.carried_byte = code.first_word_carried;
    if (source.shows_value && source.label != nullptr) {
        line.value_field = true;
        line.value = source.label->value;
        line.value_relocatable = source.label->has(sym_relocatable);
    }
    line.continuation_off = source.continuation_off;
    line.source = source.listed_apart
                      ? std::string_view(source.listed)
                      : std::string_view(source.text, static_cast<std::size_t>(source.text_length));
    static_assert(sizeof source.text >= listing_writer::source_width &&
                  sizeof source.listed >= listing_writer::source_width);
    line.source_padded = true;
    line.previous_error_line = run.last_error_line;
    line.previous_error_tag = run.last_error_tag;
    writer_.list_source_line(line);
}

void listing_output::count_reference(assembler_run& run, symbol_record& symbol) {
    references_.count(run, symbol);
}

void listing_output::pass_one_finished(assembler_run& run) {
    references_.allocate(run);
}

void listing_output::end_of_run(assembler_run& run) {
    sync(run);
    if (run.opts.cross_reference)
        list_cross_reference(run, writer_);
    else
        list_symbols(run, writer_);
    if (run.opts.debug) dump_hash_table(run, writer_);
    writer_.flush();
}

}  // namespace kestrel
