#include "scanner.h"

#include <cstring>

#include "assembler_run.h"
#include "error_flags.h"

namespace kestrel {

symbol_record* scan_symbol(assembler_run& run) {
    if (run.line.pos < 0) {  // before the first character no name starts
        run.line.error_flags |= flag_label;
        return nullptr;
    }
    line_cursor at{run.line.text, run.line.pos};
    symbol_record* sym = scan_symbol_at(run, at);
    at.store(run);
    return sym;
}

// The name is read with a local index and table lookups: this runs for every symbol of every
// line.
scanned_symbol scan_symbol_from(assembler_run& run, const char* text, int pos) {
    const bool case_sensitive = run.opts.case_sensitive;
    const int limit = run.opts.label_length;
    const unsigned char* chars = case_sensitive ? symbol_chars.as_is : symbol_chars.folded;
    unsigned char c = chars[static_cast<unsigned char>(text[pos])];
    if (c == 0) {
        run.line.error_flags |= flag_label;
        return {nullptr, pos};
    }
    // Room for the zero bytes that the symbol table's word-wise compare reads after the name.
    char name[max_name_length + 8];
    int length = 0;
    name[length++] = static_cast<char>(c);
    for (++pos;; ++pos) {
        c = chars[static_cast<unsigned char>(text[pos])];
        if (c == 0) break;
        if (length >= limit) {
            run.line.error_flags |= flag_label;
            return {nullptr, pos};
        }
        name[length++] = static_cast<char>(c);
    }
    std::memset(name + length, 0, 8);
    return {run.symbols.find_or_enter_padded(name, length), pos};
}

}  // namespace kestrel
