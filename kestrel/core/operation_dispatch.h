// The hand-over points of the statement assembler: finding an operation by name, and running an
// instruction through the encoder or a directive through its handler.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrel {

struct assembler_run;

struct operation_match {
    uint16_t code = 0;    // below first_directive_code an instruction (low 4 bits: format)
    bool pseudo = false;  // SPIN, NOP, RT: code is the whole machine word (format 13)
};

// Directive codes are first_directive_code + a number of `directive` (operation_table.h).
inline constexpr uint16_t first_directive_code = 0xF100;

// The operation table and the pseudo-instructions, the name folded to upper case: the entry
// found, or nullptr.
const operation_match* find_operation_entry(std::string_view name);

// find_operation_entry as an optional. Inline, so that the optional is taken apart where it is
// made: returned from a function it went through memory, which stalls a lookup of every line.
inline std::optional<operation_match> find_operation(std::string_view name) {
    const operation_match* entry = find_operation_entry(name);
    if (!entry) return std::nullopt;
    return *entry;
}

// Assembles the operand field of an instruction; format 1-13.
void encode_instruction(assembler_run& run, uint16_t opcode, int format);

// Runs the handler of a directive, number = low byte of its code.
void run_directive(assembler_run& run, int number);

}  // namespace kestrel
