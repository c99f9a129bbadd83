// What an object file means to a loader: the module's name and length, its words grouped by
// load address with their relocation marks, the entry point and the symbols. Building the
// module also finds what a loader could not follow (words before any load address, ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestrel/objtool/object_reader.h"

namespace kestrel::objtool {

struct object_word {
    uint16_t value = 0;
    bool relocatable = false;  // tag C: the value is relative to the module's base
};

// The words that follow one load-address field (9 absolute, A relocatable).
struct object_segment {
    bool relocatable = false;
    uint16_t address = 0;
    std::vector<object_word> words;
};

struct object_symbol {
    char tag = 0;
    std::string name;  // trailing blanks removed
    uint16_t value = 0;
    bool relocatable = false;  // tags 3, 5 and G
};

struct object_module {
    std::string name;                      // trailing blanks removed
    uint16_t length = 0;                   // length of the relocatable part
    std::vector<object_segment> segments;  // in file order; the last one usually holds no words
    std::optional<uint16_t> entry;
    std::vector<object_symbol> definitions;  // tags 5 and 6
    std::vector<object_symbol> references;   // tags 3 and 4
    std::vector<object_symbol> locals;       // tags G and H
    int word_count = 0;
};

// Interprets the fields of a file that read_object found sound; adds to `faults` what a
// loader could not follow.
object_module build_module(const object_file& file, std::vector<object_fault>& faults);

// True for a reference that was used: its chain head is not the absolute 0 of a name that was
// only declared.
inline bool has_chain(const object_symbol& reference) {
    return reference.relocatable || reference.value != 0;
}

}  // namespace kestrel::objtool
