// Test support: a loader written here, independent of the assembler, that puts the words of an
// object file into memory at another load address (relocatable words and addresses moved).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kestrel/output/tests/object_checker.h"

namespace kestrel::end_to_end {

using kestrel::testing::object_field;

constexpr uint16_t load_base = 0xA000;

struct chain {
    std::string name;
    uint16_t head;  // absolute address of the last reference, 0 if none
};

struct loaded_module {
    std::map<uint16_t, uint16_t> memory;  // byte address of a word -> word
    std::vector<chain> chains;
};

// Load addresses and data words, relocatable ones moved by load_base; tags 3 and 4 give the
// chain heads, 3 for a head in relocatable code.
inline loaded_module load(const std::vector<object_field>& fields) {
    loaded_module module;
    uint16_t address = 0;
    for (const object_field& f : fields) {
        const auto moved = static_cast<uint16_t>(f.word + load_base);
        switch (f.tag) {
            case 'A':
                address = moved;
                break;
            case '9':
                address = f.word;
                break;
            case 'B':
            case 'C':
                module.memory[address] = f.tag == 'C' ? moved : f.word;
                address = static_cast<uint16_t>(address + 2);
                break;
            case '3':
                module.chains.push_back({f.name, moved});
                break;
            case '4':
                module.chains.push_back({f.name, f.word});
                break;
            default:
                break;
        }
    }
    return module;
}

}  // namespace kestrel::end_to_end
