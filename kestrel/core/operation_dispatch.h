// The hand-over points of the statement assembler: finding an operation by name, and running an
// instruction through the encoder or a directive through its handler.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrel {

struct assembler_run;

struct operation_match {
    uint16_t code = 0;    // below first_directive_code an instruction (low 4 bits: format)
    bool pseudo = false;  // SPIN, NOP, RT: code is the whole machine word (format 13)
    // EQU, SET and IDT define the line's label themselves, where other operations leave it the
    // location counter's value; kept here so that no line compares its code for it.
    bool defines_label = false;
};

// Directive codes are first_directive_code + a number of `directive` (operation_table.h).
inline constexpr uint16_t first_directive_code = 0xF100;

// The operation table's or the pseudo-instructions' entry of a name, folded to upper case; nullptr
// for any other name.
const operation_match* find_operation(std::string_view name);

// Assembles the operand field of an instruction; format 1-13.
void encode_instruction(assembler_run& run, uint16_t opcode, int format);

// Runs the handler of a directive, number = low byte of its code.
void run_directive(assembler_run& run, int number);

}  // namespace kestrel
