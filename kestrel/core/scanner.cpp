/*
 * Reads a symbol name at the scan position, folding it unless case matters, and passes it to the
 * symbol table, or flags the line and returns nullptr.
 */
#include "kestrel/core/scanner.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/symbol_table.h"

namespace kestrel {

symbol_record* scan_symbol(assembler_run& run) {
    line_state& line = run.line;
    if (line.pos < 0) {  // before the first character no name starts
        line.error_flags |= flag_label;
        return nullptr;
    }
    const unsigned char* chars = run.opts.case_sensitive ? symbol_chars.as_is : symbol_chars.folded;
    const int limit = run.opts.label_length;
    const char* text = line.text + line.pos;
    char name[max_name_length];
    int length = 0;
    // The NUL at the end of the line maps to 0 like any other non-symbol character, so it ends the
    // loop too.
    for (unsigned char c; (c = chars[static_cast<unsigned char>(text[length])]) != 0; ++length) {
        // Tested before the store, so no more than limit characters are written: with limit 6,
        // ABCDEFG stops on the G.
        if (length == limit) {  // the scan stops at the first character past the limit
            move_to(line, line.pos + length);
            line.error_flags |= flag_label;
            return nullptr;
        }
        name[length] = static_cast<char>(c);
    }
    if (length == 0) {
        line.error_flags |= flag_label;
        return nullptr;
    }
    move_to(line, line.pos + length);
    return run.symbols.find_or_enter(std::string_view(name, static_cast<size_t>(length)), 0, 0);
}

}  // namespace kestrel
