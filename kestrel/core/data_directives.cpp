// BYTE, DATA, TEXT and MASK: bytes and words of data, with the text mask XORed into every byte
// of BYTE and TEXT.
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

// A byte value from the expression just evaluated, with the checks of BYTE.
void emit_checked_byte(assembler_run& run, uint16_t value) {
    if (run.line.external_used || run.expr.relocatable) {
        flag(run, flag_type);
    } else {
        int signed_value = static_cast<int16_t>(value);
        if (signed_value < -128 || signed_value > 255) flag(run, flag_range);
    }
    emit_byte(run, static_cast<uint8_t>(value ^ run.directives.text_mask));
}

bool is_quote(uint16_t c) {
    return c == '\'' || c == '"';
}

// A string at the current quote character; afterwards the current character is the one after
// the closing quote. With `negate_last`, the last character is emitted negated (two's
// complement) before the mask. False if the string is not closed on this line.
bool emit_string(assembler_run& run, bool negate_last) {
    uint16_t quote = run.line.ch;
    bool have_pending = false;
    uint8_t pending = 0;
    for (;;) {
        next_char(run);
        uint16_t c = run.line.ch;
        if (c == 0) {
            if (have_pending) emit_byte(run, pending ^ run.directives.text_mask);
            flag(run, flag_syntax);
            return false;
        }
        if (c == quote) {
            if (peek_char(run) != quote) break;
            next_char(run);  // a doubled quote stands for one quote character
        }
        if (have_pending) emit_byte(run, pending ^ run.directives.text_mask);
        pending = static_cast<uint8_t>(c);
        have_pending = true;
    }
    next_char(run);
    if (have_pending) {
        if (negate_last) pending = static_cast<uint8_t>(-pending);
        emit_byte(run, pending ^ run.directives.text_mask);
    }
    return true;
}

// One item of TEXT, starting at its first character.
bool emit_text_item(assembler_run& run) {
    uint16_t c = run.line.ch;
    if (c == '-' && is_quote(peek_char(run))) {
        next_char(run);
        return emit_string(run, true);
    }
    if (is_quote(c)) return emit_string(run, false);
    run.expr.relocatable = false;
    emit_checked_byte(run, eval_expr(run));
    return true;
}

// An item of DATA or BYTE, whose "$" is the address of the word or byte the item fills (the
// location counter as the list advances), as tables of offsets rely on.
uint16_t eval_item(assembler_run& run) {
    const uint16_t listed = run.loc.line_location;
    run.loc.line_location = run.loc.counter;
    const uint16_t value = eval_next(run);
    run.loc.line_location = listed;
    return value;
}

}  // namespace

void handle_byte(assembler_run& run) {
    run.line.continuation_off = run.listing.byte_continuation_off;
    do {
        uint16_t value = eval_item(run);
        emit_checked_byte(run, value);
    } while (run.line.ch == ',');
}

void handle_data(assembler_run& run) {
    run.line.continuation_off = run.listing.data_continuation_off;
    aligned_location aligned(run);
    do {
        uint16_t value = eval_item(run);
        emit_word(run, value);
    } while (run.line.ch == ',');
}

void handle_text(assembler_run& run) {
    run.line.continuation_off = run.listing.text_continuation_off;
    do {
        next_char(run);
        if (!emit_text_item(run)) return;
    } while (run.line.ch == ',');
}

void handle_mask(assembler_run& run) {
    uint16_t value = eval_next(run);
    if (run.line.external_used || run.expr.relocatable) {
        flag(run, flag_type);
        return;
    }
    run.directives.text_mask = static_cast<uint8_t>(value >> 8);
}

}  // namespace kestrel
