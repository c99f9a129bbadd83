// The hand-over points of the statement assembler: finding an operation by name, and running an
// instruction through the encoder or a directive through its handler.
#pragma once

#include <cstddef>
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

// The key the operation table finds a name by: its characters folded to upper case in the low
// bytes, its length in the top byte; 0 for a name of no or more than seven characters, which
// names no operation. A scanner makes it while it reads the name: from 0, each character added
// with its index, then closed with the length.
inline constexpr int max_operation_key_length = 7;
constexpr uint64_t operation_key_add(uint64_t key, int index, char c) {
    if (index >= max_operation_key_length) return key;
    const auto byte = static_cast<unsigned char>(c);
    const unsigned folded = byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
    return key | uint64_t{folded} << (8 * index);
}
constexpr uint64_t operation_key_close(uint64_t key, int length) {
    if (length < 1 || length > max_operation_key_length) return 0;
    return key | uint64_t(length) << 56;
}
constexpr uint64_t operation_key(std::string_view name) {
    uint64_t key = 0;
    for (std::size_t i = 0; i < name.size() && i < max_operation_key_length; ++i)
        key = operation_key_add(key, static_cast<int>(i), name[i]);
    const std::size_t length = name.size() <= max_operation_key_length ? name.size() : 0;
    return operation_key_close(key, static_cast<int>(length));
}

// The operation table's or the pseudo-instructions' entry of a key, or nullptr.
const operation_match* find_operation_by_key(uint64_t key);

// The entry of a name, folded to upper case, or nullptr.
inline const operation_match* find_operation(std::string_view name) {
    return find_operation_by_key(operation_key(name));
}

// Assembles the operand field of an instruction; format 1-13.
void encode_instruction(assembler_run& run, uint16_t opcode, int format);

// Runs the handler of a directive, number = low byte of its code.
void run_directive(assembler_run& run, int number);

}  // namespace kestrel
