// Recognises TMS 9900 instruction words with the assembler's own operation table, so that the
// disassembler and the assembler always agree on names, opcodes and operand formats.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrel::objtool {

struct instruction_match {
    std::string_view name;
    uint16_t opcode = 0;  // with every operand field 0
    int format = 0;       // 1-12, as the operation table gives it
};

// The instruction a word begins, or nothing for a word that begins none. Where two entries
// match (XOP and the fixed-number XOP names), the one with more fixed bits wins.
std::optional<instruction_match> decode_instruction(uint16_t word);

// Extension words that follow the instruction word (0-2): one for each general operand in
// memory-address mode, one for an immediate value.
int extension_words(const instruction_match& match, uint16_t word);

}  // namespace kestrel::objtool
