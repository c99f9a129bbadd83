// The directives of option E: DORG (a dummy section: labels take addresses, nothing is placed),
// BES (a block whose label takes the address after it), XORG (words placed where the counter
// stands, the labels after it at the XORG address: code loaded in one place to run at another;
// the XORG line's own label is where the code is loaded) and STRI (a length byte, the text).
#include "kestrel/core/assembler_run.h"
#include "kestrel/core/code_buffer.h"
#include "kestrel/core/directives.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/expression.h"
#include "kestrel/core/scanner.h"

namespace kestrel {

namespace {

void flag(assembler_run& run, uint16_t bits) {
    run.line.error_flags |= bits;
}

// An absolute section start from the operand; false (flag T) for a relocatable or external one.
bool absolute_operand(assembler_run& run, uint16_t& value) {
    value = eval_next(run);
    if (run.expr.relocatable || run.line.external_used) {
        flag(run, flag_type);
        return false;
    }
    return true;
}

// The characters of the string at text[pos] (its opening quote), a doubled quote counted once;
// -1 when it is not closed on the line.
int string_length(const char* text, int pos) {
    const char quote = text[pos];
    int count = 0;
    for (int i = pos + 1; text[i] != '\0'; ++i) {
        if (text[i] == quote) {
            if (text[i + 1] != quote) return count;
            ++i;
        }
        ++count;
    }
    return -1;
}

}  // namespace

void end_extended_section(assembler_run& run) {
    location_state& loc = run.loc;
    if (loc.xorg) {
        loc.counter = static_cast<uint16_t>(loc.counter + loc.placement_offset);
        loc.relocatable = loc.placement_relocatable;
        if (loc.relocatable) loc.relocatable_counter = loc.counter;
        loc.line_location = loc.counter;
        loc.xorg = false;
        loc.placement_offset = 0;
        loc.load_address_pending = true;
    }
    loc.dummy = false;
}

void handle_dorg(assembler_run& run) {
    uint16_t value = 0;
    if (!absolute_operand(run, value)) return;
    end_extended_section(run);
    run.loc.dummy = true;
    run.loc.counter = value;
    run.loc.relocatable = false;
    run.loc.line_location = value;
    run.loc.load_address_pending = true;
}

void handle_bes(assembler_run& run) {
    handle_bss(run);
    if (run.line.label) run.line.label->value = run.loc.counter;
}

void handle_xorg(assembler_run& run) {
    uint16_t value = 0;
    if (!absolute_operand(run, value)) return;
    end_extended_section(run);
    align_even(run);
    if (value & 1) {
        flag(run, flag_range);  // the words keep their byte order only at an even address
        value = static_cast<uint16_t>(value & ~1u);
    }
    location_state& loc = run.loc;
    loc.placement_relocatable = loc.relocatable;
    loc.placement_offset = static_cast<uint16_t>(loc.counter - value);
    loc.xorg = true;
    loc.counter = value;
    loc.relocatable = false;
    loc.line_location = value;
}

void handle_stri(assembler_run& run) {
    run.line.continuation_off = run.listing.text_continuation_off;
    next_char(run);
    const int length =
        run.line.ch == '\'' || run.line.ch == '"' ? string_length(run.line.text, run.line.pos) : -1;
    if (length < 0 || length > 255) {
        flag(run, flag_syntax);
        return;
    }
    emit_byte(run, static_cast<uint8_t>(length ^ run.directives.text_mask));
    run.line.pos -= 1;  // TEXT reads its item after the character before it
    run.line.ch = static_cast<unsigned char>(run.line.text[run.line.pos]);
    handle_text(run);
}

}  // namespace kestrel
