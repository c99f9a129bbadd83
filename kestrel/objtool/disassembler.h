// Turns loaded words back into kestrel source that assembles to the same words at the same
// addresses: instructions where a word begins one and its extension words are there, DATA for
// every other word, labels for jump and branch targets, AORG and RORG for each run of words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestrel/objtool/object_module.h"

namespace kestrel::objtool {

struct code_word {
    uint16_t value = 0;
    bool relocatable = false;
    std::string reference;  // the external name when the word is a link of its chain
};

struct code_segment {
    bool relocatable = false;
    uint16_t address = 0;
    std::vector<code_word> words;
};

struct code_position {
    bool relocatable = false;
    uint16_t address = 0;
};

struct disassembly_input {
    std::string title;        // the comment line at the top
    std::string module_name;  // IDT operand; empty for none
    std::vector<code_segment> segments;
    std::vector<object_symbol> definitions;
    std::vector<std::string> references;
    std::optional<code_position> entry;
    uint16_t length = 0;                 // the relocatable part's length
    std::optional<code_position> final;  // where the location counter stands at the end
    std::optional<uint8_t> last_byte;    // an odd byte at the end of a binary image
};

// `entry_absolute`: the entry rule of the linker (linker.h).
disassembly_input disassembly_of_module(const object_module& module, bool entry_absolute);

// One absolute run of words from `origin` (even).
disassembly_input disassembly_of_image(const std::string& bytes, uint16_t origin);

std::string disassemble(const disassembly_input& input);

}  // namespace kestrel::objtool
