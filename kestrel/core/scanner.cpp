#include "scanner.h"

#include <string_view>

#include "assembler_run.h"
#include "error_flags.h"

namespace kestrel {

namespace {

// For every byte: the symbol character it stands for in a name (folded to upper case in the
// first table, as it is in the second), or 0 if it is not one.
struct symbol_char_tables {
    unsigned char folded[256];
    unsigned char as_is[256];
    constexpr symbol_char_tables() : folded{}, as_is{} {
        for (int c = 0; c < 256; ++c) {
            if (!is_symbol_char(static_cast<uint16_t>(c))) continue;
            as_is[c] = static_cast<unsigned char>(c);
            folded[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
    }
};
constexpr symbol_char_tables symbol_chars;

}  // namespace

// The same as calling next_char over the name, with the scan position kept in locals and
// stored once: this runs for every symbol of every line.
symbol_record* scan_symbol(assembler_run& run) {
    line_state& line = run.line;
    const unsigned char* chars = run.opts.case_sensitive ? symbol_chars.as_is : symbol_chars.folded;
    char name[max_name_length + 1];
    unsigned char c = line.ch < 256 ? chars[line.ch] : 0;
    if (c == 0) {
        line.error_flags |= flag_label;
        return nullptr;
    }
    int length = 0;
    name[length++] = static_cast<char>(c);
    // The symbol table's quick hash is made on the way (it finds a known name without a probe).
    uint32_t hash = symbol_table::name_hash_step(symbol_table::name_hash_start, c);
    int pos = line.pos + 1;
    bool too_long = false;
    for (;; ++pos) {
        c = chars[static_cast<unsigned char>(line.text[pos])];
        if (c == 0) break;
        if (length >= run.opts.label_length) {
            too_long = true;
            break;
        }
        name[length++] = static_cast<char>(c);
        hash = symbol_table::name_hash_step(hash, c);
    }
    line.pos = pos;
    line.ch = static_cast<unsigned char>(line.text[pos]);
    if (too_long) {
        line.error_flags |= flag_label;
        return nullptr;
    }
    return run.symbols.find_or_enter_hashed(std::string_view(name, length), hash);
}

}  // namespace kestrel
