#include "kestrel/core/code_buffer.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/symbol_table.h"

namespace kestrel {

void close_half_word(code_buffer& code) {
    if (!code.half_word_open) return;
    ++code.word_count;
    code.half_word_open = false;
}

uint16_t restart_at(code_buffer& code, uint16_t location) {
    code.word_count = 0;
    code.half_word_open = false;
    code.first_word_carried = false;
    if (location & 1) {
        // The zero high byte is padding that no line placed: the word the line completes
        // with its first byte is listed whole, as a complete word of this line.
        code.words[0] = 0;
        code.relocatable[0] = false;
        code.half_word_open = true;
    }
    return static_cast<uint16_t>(location & 0xFFFE);
}

void realign_code(assembler_run& run) {
    close_half_word(run.code);
    restart_at(run.code, run.loc.line_location);
    run.loc.load_address_pending = false;
}

namespace {

void start_pending_address(assembler_run& run) {
    if (!run.loc.load_address_pending) return;
    if (run.output_pass() && run.out.object)
        run.out.object->load_address(run);
    else
        realign_code(run);
    run.loc.load_address_pending = false;
}

// Room for one more byte: a half word is open, or fewer than 64 words are complete.
bool has_room(const code_buffer& code) {
    return code.half_word_open || code.word_count < code_buffer::max_words;
}

void place_byte(assembler_run& run, uint8_t byte) {
    code_buffer& code = run.code;
    if (!has_room(code)) {
        run.line.error_flags |= flag_range;
        return;
    }
    if (!code.half_word_open) {
        code.words[code.word_count] = static_cast<uint16_t>(byte << 8);
        code.relocatable[code.word_count] = false;
        code.half_word_open = true;
    } else {
        code.words[code.word_count] |= byte;
        ++code.word_count;
        code.half_word_open = false;
    }
    ++run.loc.counter;
    ++code.bytes_emitted;
}

// The word at `address` holds the reference's previous head: it is the head now, with the
// relocation of the code it stands in. The link is used up with this word.
void move_chain_head(assembler_run& run, symbol_record& external, uint16_t address) {
    external.value = address;
    external.flags = static_cast<uint16_t>(external.flags & ~sym_relocatable);
    if (run.loc.relocatable) external.flags |= sym_relocatable;
    run.expr.external = nullptr;
}

}  // namespace

void emit_byte(assembler_run& run, uint8_t byte) {
    start_pending_address(run);
    place_byte(run, byte);
}

void emit_word(assembler_run& run, uint16_t word) {
    start_pending_address(run);
    code_buffer& code = run.code;
    if (code.half_word_open) place_byte(run, 0);
    if (!has_room(code)) {
        run.line.error_flags |= flag_range;
        return;
    }
    const uint16_t index = code.word_count;
    const uint16_t address = run.loc.counter;
    code.words[index] = word;
    code.relocatable[index] = run.expr.relocatable;
    code.word_count = static_cast<uint16_t>(index + 1);
    code.bytes_emitted = static_cast<uint16_t>(code.bytes_emitted + 2);
    run.loc.counter = static_cast<uint16_t>(address + 2);
    if (!run.expr.external) return;
    if (run.expr.external_combined) run.line.error_flags |= flag_type;
    move_chain_head(run, *run.expr.external, address);
}

// The index is taken after emission, which may first start a pending load address.
int emit_fixed_word(assembler_run& run, uint16_t word) {
    run.expr.relocatable = false;
    run.expr.external = nullptr;
    code_buffer& code = run.code;
    const uint16_t bytes_before = code.bytes_emitted;
    emit_word(run, word);
    const bool placed = code.bytes_emitted == bytes_before + 2 && !code.half_word_open;
    return placed ? code.word_count - 1 : -1;
}

void align_even(assembler_run& run) {
    if ((run.loc.counter & 1) == 0) return;
    if (run.line.label) ++run.line.label->value;
    if (run.locals.companion) ++run.locals.companion->value;  // option E: a colon label beside it
    emit_byte(run, 0);
}

aligned_location::aligned_location(assembler_run& run) : run_(run), listed_(run.loc.line_location) {
    bool odd = run.loc.counter & 1;
    align_even(run);
    if (odd) run.loc.line_location = run.loc.counter;
}

aligned_location::~aligned_location() {
    run_.loc.line_location = listed_;
}

}  // namespace kestrel
