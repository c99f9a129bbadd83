// Links object modules into one memory image: places each module's relocatable part after the
// previous one's, relocates the relocatable words, and fills every external-reference chain with
// the address of the one definition of its name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestrel/objtool/object_module.h"

namespace kestrel::objtool {

struct link_input {
    std::string file;  // named in messages
    object_module module;
};

struct link_options {
    uint16_t base = 0xA000;       // where the first module's relocatable part goes
    bool entry_absolute = false;  // take every entry address as it stands
};

// 64 K bytes and which of them a module loaded.
struct memory_image {
    std::array<uint8_t, 0x10000> bytes{};
    std::array<bool, 0x10000> loaded{};
    bool empty() const;
    uint16_t first() const;  // lowest loaded address
    uint16_t last() const;   // highest loaded address
};

struct placed_module {
    std::string file;
    std::string name;
    uint16_t base = 0;
    uint16_t length = 0;
    std::optional<uint16_t> entry;  // final address
};

struct placed_symbol {
    std::string name;
    uint16_t address = 0;
    std::string module;
};

struct link_result {
    std::vector<std::string> errors;  // empty when the link succeeded
    memory_image image;
    std::vector<placed_module> modules;
    std::vector<placed_symbol> definitions;  // sorted by name
};

// An entry is relocated by its module's base when the module has a relocatable part (length
// not 0) and `entry_absolute` is off; a module with only absolute code has an absolute entry.
link_result link_modules(const std::vector<link_input>& inputs, const link_options& options);

}  // namespace kestrel::objtool
