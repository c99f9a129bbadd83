/*
 * Turns a run's code buffer and symbol list into object file fields, pass by pass. A pass opens
 * with the program start, takes code line by line and closes with entry point, symbols and closing
 * line. The pending flag in run.loc links the steps: the pass start sets it, and the next placed
 * line writes a load address before its words.
 */
#include "kestrel/output/object_output.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/code_buffer.h"
#include "kestrel/core/fatal_error.h"
#include "kestrel/output/object_format.h"
#include "kestrel/output/symbol_sort.h"

namespace kestrel {

void object_output::start_pass(assembler_run& run) {
    // Attaching comes first because start_module picks the start tag from the form set here.
    writer_.attach(run.object_file, run.opts.binary, run.opts.use_k_tag());
    writer_.start_module(run.program_length, run.module_name);
    run.loc.load_address_pending = true;
}

void object_output::write_words(assembler_run& run, int count) {
    writer_.write_code_words(run.code.words, run.code.relocatable, count);
}

void object_output::load_address(assembler_run& run) {
    code_buffer& code = run.code;
    run.loc.load_address_pending = false;
    // Words collected so far belong to the old address, so they go out before the new load field.
    close_half_word(code);
    write_words(run, code.word_count);
    const location_state& loc = run.loc;
    // In an XORG section (option E) the words go where the counter stood, not to the labels'
    // addresses.
    const uint16_t address =
        restart_at(code, loc.xorg ? static_cast<uint16_t>(loc.line_location + loc.placement_offset)
                                  : loc.line_location);
    // The tag follows the same choice as the address: in XORG, location 0x0100 with offset 0x0020
    // passes 0x0120 to restart_at, and placement_relocatable selects 'A' or '9'.
    const bool relocatable = loc.xorg ? loc.placement_relocatable : loc.relocatable;
    writer_.write_field(
        relocatable ? object_format::tag_load_relocatable : object_format::tag_load_absolute,
        address);
}

void object_output::line_code(assembler_run& run) {
    if (run.loc.dummy) return;  // DORG (option E): nothing is placed
    if (run.loc.load_address_pending) load_address(run);
    write_words(run, run.code.word_count);
}

void object_output::end_pass(assembler_run& run) {
    // The location counter was aligned at the end of the source.
    load_address(run);
    if (run.directives.entry_given)
        writer_.write_field(object_format::tag_entry, run.directives.entry_value);
    sort_symbols(run);
    write_symbols(run);
    // The last record needs its checksum and end tag before the closing line, which carries the
    // next sequence number.
    writer_.end_record();
    writer_.write_module_line(run.module_name, run.calendar_now());
}

void object_output::write_symbols(assembler_run& run) {
    for (const symbol_record* s = run.symbols.list_head(); s != nullptr; s = s->next) {
        symbol_tag_choice choice = choose_symbol_tag(s->flags, run.opts.local_symbols);
        // A symbol flagged as both external definition and reference stops the run; a result of
        // none just skips the symbol.
        if (choice.result == symbol_tag_result::invalid_flags) fatal_exit("invalid symbol flags");
        if (choice.result == symbol_tag_result::field)
            writer_.write_symbol_field(choice.tag, s->value, s->name);
    }
}

}  // namespace kestrel
