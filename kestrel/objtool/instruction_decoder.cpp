/*
 * Finds the instruction in a word by comparing the word's fixed bits with a table ordered so that
 * the first match is the right one. The table is built from the assembler's operations on the
 * first call and then kept. The format of the match tells which operand fields to look at for
 * extension words.
 */
#include "kestrel/objtool/instruction_decoder.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "kestrel/core/operation_table.h"

namespace kestrel::objtool {

namespace {

// Bits of the word that the opcode fixes, by format.
uint16_t opcode_mask(int format) {
    switch (format) {
        case 1:
            return 0xF000;
        case 2:
        case 5:
        case 10:
            return 0xFF00;
        case 3:
        case 4:
        case 9:
            return 0xFC00;
        case 6:
            return 0xFFC0;
        case 8:
        case 12:
            return 0xFFF0;
        default:  // 7 and 11: no operand bits in the word
            return 0xFFFF;
    }
}

struct decode_entry {
    instruction_match match;
    uint16_t mask;
};

// Instruction entries of the operation table, most fixed bits first.
const std::vector<decode_entry>& decode_table() {
    static const std::vector<decode_entry> table = [] {
        std::vector<decode_entry> entries;
        for (const operation_entry& e : operation_table()) {
            if (is_directive(e.code)) continue;
            const int format = instruction_format(e.code);
            entries.push_back({{e.name, instruction_opcode(e.code), format}, opcode_mask(format)});
        }
        // An entry with more fixed bits must come first: format 6 fixes 10 bits and format 9 only
        // 6. Equal counts keep the operation table's order.
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return std::popcount(a.mask) > std::popcount(b.mask);
        });
        return entries;
    }();
    return table;
}

bool memory_mode(unsigned field) {
    // The upper two bits are the mode; the register in the lower four does not matter, as an
    // indexed address takes a word too.
    return (field & 0x30) == 0x20;
}

}  // namespace

std::optional<instruction_match> decode_instruction(uint16_t word) {
    for (const decode_entry& e : decode_table()) {
        if ((word & e.mask) == e.match.opcode) return e.match;
    }
    return std::nullopt;
}

int extension_words(const instruction_match& match, uint16_t word) {
    switch (match.format) {
        case 1:
            // In >C820 both fields are >20, which gives 2.
            return memory_mode(word & 0x3F) + memory_mode((word >> 6) & 0x3F);
        case 3:
        case 4:
        case 6:
        case 9:
            return memory_mode(word & 0x3F);
        case 8:
        case 11:
            return 1;
        default:
            return 0;
    }
}

}  // namespace kestrel::objtool
