#include "code_buffer.h"

#include "assembler_run.h"

namespace kestrel {

void start_line_code(code_buffer& code) {
    bool carried = code.half_word_open;  // then word_count < max_words
    uint16_t open_word = carried ? code.words[code.word_count] : 0;
    bool open_mark = carried && code.relocatable[code.word_count];
    code = code_buffer{};
    if (carried) {
        code.words[0] = open_word;
        code.relocatable[0] = open_mark;
        code.half_word_open = true;
        code.first_word_carried = true;
    }
}

namespace {

void place_byte(assembler_run& run, uint8_t byte, bool relocatable) {
    code_buffer& code = run.code;
    if (code.word_count >= code_buffer::max_words) return;  // a full line keeps its 64 words
    if (!code.half_word_open) {
        code.words[code.word_count] = static_cast<uint16_t>(byte << 8);
        code.relocatable[code.word_count] = relocatable;
        code.half_word_open = true;
    } else {
        code.words[code.word_count] |= byte;
        code.relocatable[code.word_count] = code.relocatable[code.word_count] || relocatable;
        ++code.word_count;
        code.half_word_open = false;
    }
    ++run.loc.counter;
    ++code.bytes_emitted;
}

void flush_pending_address(assembler_run& run) {
    if (run.output_pass() && run.loc.load_address_pending && run.out.object)
        run.out.object->load_address(run);
}

}  // namespace

void emit_byte(assembler_run& run, uint8_t byte) {
    flush_pending_address(run);
    place_byte(run, byte, false);
}

void emit_word(assembler_run& run, uint16_t word) {
    flush_pending_address(run);
    if (run.code.half_word_open) place_byte(run, 0, false);
    place_byte(run, static_cast<uint8_t>(word >> 8), run.expr.relocatable);
    place_byte(run, static_cast<uint8_t>(word & 0xFF), run.expr.relocatable);
}

void align_even(assembler_run& run) {
    if ((run.loc.counter & 1) == 0) return;
    if (run.line.label) ++run.line.label->value;
    emit_byte(run, 0);
}

}  // namespace kestrel
