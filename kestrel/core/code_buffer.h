// The per-line code buffer: the bytes and words a source line generates, with a relocation mark
// per word, on their way to the listing and the object file.
#pragma once

#include <cstdint>

namespace kestrel {

struct assembler_run;

struct code_buffer {
    static constexpr int max_words = 64;

    uint16_t words[max_words] = {};
    bool relocatable[max_words] = {};
    uint16_t word_count = 0;          // complete words
    bool half_word_open = false;      // a high byte is placed, the low byte still open
    uint16_t bytes_emitted = 0;       // bytes placed by this line
    bool first_word_carried = false;  // words[0] was begun on the previous line
};

// Clears the buffer for a new line; an open half word stays as the first word.
void start_line_code(code_buffer& code);

// Place generated code; they advance the location counter by one per byte.
void emit_byte(assembler_run& run, uint8_t byte);
void emit_word(assembler_run& run, uint16_t word);  // mark from run.expr.relocatable

// At an odd location: adds 1 to the line's label value and emits one zero byte.
void align_even(assembler_run& run);

}  // namespace kestrel
