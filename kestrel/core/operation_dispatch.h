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
    // EQU, SET and IDT define the line's label themselves, where other operations leave it the
    // location counter's value; kept here so that no line compares its code for it.
    bool defines_label = false;
};

// Directive codes are first_directive_code + a number of `directive` (operation_table.h).
inline constexpr uint16_t first_directive_code = 0xF100;

// The operation table and the pseudo-instructions, the name folded to upper case: the entry
// found, or nullptr.
const operation_match* find_operation_entry(std::string_view name);

// The key the operation table finds a name by: its characters folded to upper case in the low
// bytes, its length in the top byte; 0 for a name of no or more than seven characters, which
// names no operation. Made a character at a time, so that a scanner can make it while it reads
// the name: start from 0, add each character with its index, then close with the length.
inline constexpr int max_operation_key_length = 7;
inline uint64_t operation_key_add(uint64_t key, int index, unsigned char c) {
    if (index >= max_operation_key_length) return key;
    const unsigned folded = c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    return key | uint64_t{folded} << (8 * index);
}
inline uint64_t operation_key_close(uint64_t key, int length) {
    if (length < 1 || length > max_operation_key_length) return 0;
    return key | uint64_t(length) << 56;
}
// find_operation_entry by the name's key.
const operation_match* find_operation_by_key(uint64_t key);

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
