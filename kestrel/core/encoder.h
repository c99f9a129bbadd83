// The instruction encoder: turns the operand field of an instruction statement into TMS 9900
// machine words in the code buffer, for the twelve instruction formats and the pseudo-
// instructions, with the operand checks that become line error flags.
#pragma once

#include <cstdint>

namespace kestrel {

struct assembler_run;

// Parses one general operand (Rn, *Rn, *Rn+, @expr, @expr(Rn)) starting with next_char, and
// emits its extension word if it has one. Returns the 6-bit field: mode in bits 5-4, register
// in bits 3-0. Afterwards the current character is the first one after the operand.
uint16_t parse_general_operand(assembler_run& run);

// Word displacement of a jump whose next word is at `from` (arithmetic shift of the byte
// distance, in 16 bits).
int jump_displacement(uint16_t target, uint16_t from);

// Emits `opcode` as an absolute word, then one general operand ORed in at bit `shift` (0 for a
// source, 6 for a destination field) with its extension word. Used by the stack directives.
void encode_general_operand(assembler_run& run, uint16_t opcode, int shift);

// Assembles the current statement's operand field for an instruction. opcode has its operand
// fields 0; format is 1-12, or 13 for a pseudo-instruction whose opcode is the whole word. Any
// other format ends the run with "Internal Error".
void encode_instruction(assembler_run& run, uint16_t opcode, int format);

}  // namespace kestrel
