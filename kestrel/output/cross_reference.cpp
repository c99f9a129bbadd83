/*
 * Records which source lines use each symbol and prints them as a table. Pass 1 only counts the
 * uses; allocate then gives each symbol a consecutive slice of two shared arrays, one for line
 * numbers and one for file tags, and pass 2 fills the slices. A symbol's reference_count is the
 * pass 1 count until allocate resets it, and afterwards the number of slots filled, so allocate
 * must run between the two passes. Predefined symbols are left out throughout. Without references
 * or room, allocate switches the option off.
 */
#include "kestrel/output/cross_reference.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/fatal_error.h"
#include "kestrel/output/listing_writer.h"
#include "kestrel/output/symbol_listing.h"
#include "kestrel/output/text_format.h"

namespace kestrel {

namespace {

constexpr int short_name_length = 6;
constexpr int references_per_row = 8;
constexpr int reference_width = 7;     // a blank, up to five digits and the file tag
const char name_indent[] = "       ";  // 7 blanks
// The width of the columns before the references: 7 for the name, 7 for the value with its marks,
// and 9 for the defining line. Continued rows then line up under the first reference.
const char reference_indent[] = "                       ";  // 23 blanks

// A line number in four columns (five from 10000) and the file tag after it.
int format_line_and_tag(uint16_t line, char tag, char* out) {
    const int length = format_line_number(line, out);
    out[length] = tag;
    return length + 1;
}

void write_symbol_row(assembler_run& run, listing_writer& listing, const symbol_record& s) {
    const size_t name_length = strlen(s.name);
    if (name_length <= short_name_length) {
        char name[short_name_length + 1];
        format_padded(s.name, short_name_length, name);
        name[short_name_length] = ' ';
        listing.write(std::string_view(name, sizeof name));
    } else {
        // A longer name gets a line of its own, and the blanks below it stand in for the name
        // column so that the value stays aligned.
        listing.write(s.name);
        listing.newline();
        listing.write(name_indent);
    }
    char value[8];
    int length = format_hex_word(s.value, value);
    value[length++] = s.has(sym_relocatable) ? '\'' : ' ';
    value[length++] = symbol_type_char(s, true);
    value[length++] = ' ';
    listing.write(std::string_view(value, length));
    if (s.definition_line == 0) {
        // Nine blanks match a four-column line number, its tag and the four blanks after it.
        listing.write("         ");
    } else {
        char definition[reference_width + 4];
        const int length = format_line_and_tag(s.definition_line, s.definition_tag, definition);
        std::memcpy(definition + length, "    ", 4);
        listing.write(std::string_view(definition, static_cast<size_t>(length) + 4));
    }
    // The references of a row are composed first and written at once.
    const cross_reference_store& store = run.xref;
    char row[references_per_row * reference_width];
    int used = 0;
    for (int i = 0; i < s.reference_count; ++i) {
        const size_t entry = static_cast<size_t>(s.reference_start) + i;
        // Stops at the end of the store; the references composed so far are still written below.
        if (entry >= store.lines.size()) break;
        // A new row only when a ninth reference is due, so no row stays empty.
        if (i > 0 && i % references_per_row == 0) {
            listing.write(std::string_view(row, static_cast<size_t>(used)));
            used = 0;
            listing.newline();
            listing.write(reference_indent);
        }
        row[used] = ' ';
        used += 1 + format_line_and_tag(store.lines[entry], store.tags[entry], row + used + 1);
    }
    listing.write(std::string_view(row, static_cast<size_t>(used)));
    listing.newline();
}

}  // namespace

void reference_store::count(assembler_run& run, symbol_record& symbol) {
    if (symbol.has(sym_predefined)) return;
    cross_reference_store& store = run.xref;
    if (run.pass == 1) {
        // At 65535 neither counter moves, so the total still equals the sum of the symbols'
        // counts; the flag makes allocate give up later.
        if (store.total == UINT16_MAX) {
            too_many_ = true;
            return;
        }
        ++store.total;
        ++symbol.reference_count;
        return;
    }
    if (run.pass != 2 || !run.opts.cross_reference) return;
    auto counted = counted_.find(&symbol);
    // A use beyond the pass 1 count is dropped, because its slot would belong to the next symbol.
    // With counts of 3 and 2 the slices start at 0 and 3, and a fourth use of the first symbol
    // would overwrite entry 3.
    if (counted == counted_.end() || symbol.reference_count >= counted->second) return;
    const size_t entry = static_cast<size_t>(symbol.reference_start) + symbol.reference_count;
    if (entry >= store.lines.size()) return;
    store.lines[entry] = run.line.number;
    store.tags[entry] = run.line.tag;
    ++symbol.reference_count;
}

void reference_store::allocate(assembler_run& run) {
    if (!run.opts.cross_reference) return;
    cross_reference_store& store = run.xref;
    if (store.total == 0) {
        // With the option off, the end of the run prints the plain symbol listing instead.
        run.opts.cross_reference = false;
        return;
    }
    bool room = !too_many_;
    if (room) {
        try {
            store.lines.assign(store.total, 0);
            store.tags.assign(store.total, ' ');
        } catch (const std::bad_alloc&) {
            room = false;
        }
    }
    if (!room) {
        run.console.write("WARNING: Not enough memory to cross-reference symbol table\n");
        run.opts.cross_reference = false;
        return;
    }
    // Two bytes for a line number and one for its tag.
    store.memory_bytes = 3L * store.total;
    // Room for every symbol's count at once, instead of growing the map step by step.
    counted_.reserve(static_cast<size_t>(run.symbols.symbol_count()));
    long sum = 0;
    for (symbol_record* s = run.symbols.list_head(); s != nullptr; s = s->next) {
        if (s->has(sym_predefined)) continue;
        s->reference_start = static_cast<uint16_t>(sum);
        // The count is saved as the limit for pass 2 before the field is cleared to serve as the
        // fill position. The map is keyed by the record's address, so records must not move
        // between the passes.
        counted_[s] = s->reference_count;
        sum += s->reference_count;
        s->reference_count = 0;
    }
    if (sum != store.total) fatal_exit("Internal error generating xref table");
}

void list_cross_reference(assembler_run& run, listing_writer& listing) {
    // The heading is set before the page starts so that the first page already carries it, and is
    // cleared at the end so that later output does not.
    listing.set_heading(heading_kind::cross_reference);
    listing.new_page();
    listing.newline();
    for (const symbol_record* s = run.symbols.list_head(); s != nullptr; s = s->next) {
        if (!s->has(sym_predefined)) write_symbol_row(run, listing, *s);
    }
    listing.set_heading(heading_kind::none);
}

}  // namespace kestrel
