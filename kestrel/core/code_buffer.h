// The per-line code buffer: every byte and word a source line generates, with a relocation mark
// per word, on its way to the listing and the object file. Emission advances the location
// counter; an open half word (high byte placed, low byte missing) carries over to the next line.
#pragma once

#include <cstdint>

namespace kestrel {

struct assembler_run;

// What the listing and the object writer read at the end of a line:
//  - words[0 .. word_count-1] are the complete words, relocatable[i] their relocation marks;
//  - if half_word_open, words[word_count] holds a placed high byte whose low byte is open;
//  - first_word_carried: words[0] was begun on the previous line (its high byte was listed
//    there); bytes_emitted counts the bytes this line placed.
struct code_buffer {
    static constexpr int max_words = 64;  // a line generates at most 64 words (128 bytes)

    uint16_t words[max_words] = {};
    bool relocatable[max_words] = {};
    uint16_t word_count = 0;
    bool half_word_open = false;
    uint16_t bytes_emitted = 0;
    bool first_word_carried = false;
};

// Clears the buffer for a new line; an open half word stays as the first word. Only the counts
// and marks are reset: the arrays are read only up to word_count (and the open half word), so
// clearing all 64 words for every line would be wasted.
inline void start_line_code(code_buffer& code) {
    const bool carried = code.half_word_open;
    if (carried) {
        code.words[0] = code.words[code.word_count];
        code.relocatable[0] = false;  // a half word is begun by a byte, which is absolute
    }
    code.word_count = 0;
    code.half_word_open = carried;
    code.bytes_emitted = 0;
    code.first_word_carried = carried;
}

// Place generated code and advance the location counter by one per byte placed. A pending
// load address is started first (by the object writer in output passes, by realign_code in
// pass 1). Code beyond 64 words is not placed, does not advance the counter and flags the line
// with R: DATA, BYTE or TEXT keep the values that fit. Few lines reach the limit, but tabs
// inside a TEXT string expand to blanks, so one string can hold more than 128 characters.
// emit_byte places an absolute byte. emit_word places the value of the expression just
// evaluated: it takes the relocation mark from run.expr.relocatable, and when the expression
// used an external reference (run.expr.external), the placed word becomes that reference's
// chain head. It first completes an open half word with a zero byte. emit_fixed_word places an
// absolute word that is no expression's value (an opcode, a fixed word of a sequence); it returns
// the word's index in words when the word was placed whole on this line (not completing a half
// word, not on a full line), else -1, so that operand bits can be ORed into it later.
void emit_byte(assembler_run& run, uint8_t byte);
void emit_word(assembler_run& run, uint16_t word);
int emit_fixed_word(assembler_run& run, uint16_t word);

// At an odd location: adds 1 to the line's label value and emits one zero byte.
void align_even(assembler_run& run);

// align_even for a statement whose operands may use "$" (an instruction, DATA, ISTK, PUSH,
// POP): while the guard lives, "$" is the aligned address at which the statement's words
// start, so that JMP $ jumps to itself also after a zero byte was placed in front of it. The
// listed location of the line is restored when the guard ends.
class aligned_location {
  public:
    explicit aligned_location(assembler_run& run);
    ~aligned_location();
    aligned_location(const aligned_location&) = delete;
    aligned_location& operator=(const aligned_location&) = delete;

  private:
    assembler_run& run_;
    uint16_t listed_;
};

// The two steps of starting a new load address, shared by every pass so that bytes land in
// the same words whether or not an object file is written:
//  1. close_half_word: an open half word gets a zero low byte (the counter does not move);
//     the object writer then writes words[0 .. word_count-1] as data fields;
//  2. restart_at: drops the complete words and, for an odd location, places a zero high byte
//     (the counter does not move); the word that the line's first byte completes is one of
//     the line's complete words, not a carried one. Returns the even load address to write.
void close_half_word(code_buffer& code);
uint16_t restart_at(code_buffer& code, uint16_t location);

// Pass 1 (or no object writer): both steps at the line's location, nothing written.
void realign_code(assembler_run& run);

}  // namespace kestrel
