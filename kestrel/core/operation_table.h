// The assembler's vocabulary: every machine instruction, the fixed-number XOP system calls,
// the directives and the three pseudo-instructions, each with its 16-bit operation code.
// Lookup, folded to upper case, goes through a hash table built at compile time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "kestrel/core/operation_dispatch.h"

namespace kestrel {

// An operation code below first_directive_code (operation_dispatch.h) is an instruction: opcode
// in bits 15-4, format in bits 3-0. From there up it is a directive, its low byte the number.

// Format number given to the pseudo-instructions, whose code is the whole machine word.
constexpr int pseudo_format = 13;

// Directive numbers; several names may share one (ENDC is ASMEND, IFC is ASMIF, ...).
enum class directive : uint8_t {
    set = 0,
    aorg = 1,
    byte = 2,
    data = 3,
    def = 4,
    dxop = 5,
    end = 6,
    asmend = 7,
    equ = 8,
    idt = 9,
    asmif = 10,
    ref = 11,
    rorg = 12,
    text = 13,
    titl = 14,
    bss = 15,
    dreg = 16,
    even = 17,
    page = 18,
    udef = 19,
    mask = 20,
    copy = 21,
    tun = 22,
    bun = 23,
    dun = 24,
    option = 25,
    list = 26,
    unl = 27,
    asmelse = 28,
    dstk = 29,
    istk = 30,
    popj = 31,
    push = 32,
    pop = 33,
};

constexpr uint16_t directive_code(directive d) {
    return first_directive_code + static_cast<uint16_t>(d);
}

struct operation_entry {
    std::string_view name;
    uint16_t code;
};

std::span<const operation_entry> operation_table();

inline bool is_directive(uint16_t code) {
    return code >= first_directive_code;
}
inline directive directive_of(uint16_t code) {
    return static_cast<directive>(code & 0xFF);
}
inline int instruction_format(uint16_t code) {
    return code & 0x000F;
}
inline uint16_t instruction_opcode(uint16_t code) {
    return code & 0xFFF0;
}

}  // namespace kestrel
