/*
 * Turns the run's symbol table into text in two ways. list_symbols follows the linked list, so its
 * rows come in whatever order the list has at that moment, and it writes through the listing
 * writer. dump_hash_table goes by slot index instead and writes to the writer's stream directly.
 * symbol_type_char reduces a symbol's flags to the single letter shown beside its value.
 */
#include "kestrel/output/symbol_listing.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/output/listing_writer.h"
#include "kestrel/output/text_format.h"

namespace kestrel {

namespace {

constexpr int symbols_per_row = 4;

}  // namespace

// The first matching test decides, so their order is part of the result: a multiply defined symbol
// that nobody references gives M, not "*", and an external reference without a definition gives R,
// not U.
char symbol_type_char(const symbol_record& s, bool cross_reference) {
    if (s.has(sym_multiply_defined)) return 'M';
    if (s.has(sym_xop_name)) return 'X';
    if (s.has(sym_module_name)) return 'I';
    if (s.has(sym_external_reference)) return 'R';
    if (s.has(sym_external_definition)) return 'D';
    if (!s.has(sym_defined)) return 'U';
    if (!s.has(sym_referenced)) return '*';
    if (cross_reference && s.has(sym_set)) return 'V';
    return ' ';
}

void list_symbols(assembler_run& run, listing_writer& listing) {
    for (int i = 0; i < 4; ++i) listing.newline();
    int on_row = 0;
    for (const symbol_record* s = run.symbols.list_head(); s != nullptr; s = s->next) {
        if (s->has(sym_predefined)) continue;
        if (on_row == symbols_per_row) {
            listing.newline();
            on_row = 0;
        }
        // Four hex digits, relocation mark and type, a blank, six name characters and five blanks:
        // 18 characters with no room for a terminator, so the text is passed on with its length.
        char entry[4 + 2 + 1 + 6 + 5];
        int length = format_hex_word(s->value, entry);
        entry[length++] = s->has(sym_relocatable) ? '\'' : ' ';
        entry[length++] = symbol_type_char(*s, false);
        entry[length++] = ' ';
        length += format_padded(s->name, 6, entry + length);
        for (int i = 0; i < 5; ++i) entry[length++] = ' ';
        listing.write(std::string_view(entry, length));
        ++on_row;
    }
}

void dump_hash_table(assembler_run& run, listing_writer& listing) {
    FILE* file = listing.file();
    if (file == nullptr) return;
    put_text(file, "\nINDX HASH VALU FLAG NAME\n===================================\n");
    const symbol_table& table = run.symbols;
    for (int i = 0; i < table.slot_count(); ++i) {
        const symbol_record* s = table.slot(i);
        if (s == nullptr) continue;
        put_hex_word(file, static_cast<uint16_t>(i));
        fputc(' ', file);
        put_hex_word(file, s->home_slot);
        fputc(' ', file);
        put_hex_word(file, s->value);
        fputc(' ', file);
        put_hex_word(file, s->flags);
        fputc(' ', file);
        put_text(file, s->name);
        fputc('\n', file);
    }
}

}  // namespace kestrel
