#include "scanner.h"

#include <string_view>

#include "assembler_run.h"
#include "error_flags.h"

namespace kestrel {

void rewind_line(assembler_run& run) {
    run.line.pos = -1;
    run.line.ch = 0;
}

// The same as calling next_char while peek_char is a blank, in one pass over the blanks.
void skip_blanks(assembler_run& run) {
    line_state& line = run.line;
    if (line.pos >= 0 && line.text[line.pos] == '\0') return;
    int next = line.pos + 1;
    if (line.text[next] != ' ') return;
    while (line.text[next + 1] == ' ') ++next;
    line.pos = next;
    line.ch = ' ';
}

namespace {

uint16_t fold(bool folding, uint16_t c) {
    if (folding && c >= 'a' && c <= 'z') return static_cast<uint16_t>(c - 32);
    return c;
}

}  // namespace

// The same as calling next_char over the name, with the scan position kept in locals and
// stored once: this runs for every symbol of every line.
symbol_record* scan_symbol(assembler_run& run) {
    line_state& line = run.line;
    const bool folding = !run.opts.case_sensitive;
    char name[max_name_length + 1];
    uint16_t c = fold(folding, line.ch);
    if (!is_symbol_char(c)) {
        line.error_flags |= flag_label;
        return nullptr;
    }
    int length = 0;
    name[length++] = static_cast<char>(c);
    int pos = line.pos + 1;
    bool too_long = false;
    for (;; ++pos) {
        c = fold(folding, static_cast<unsigned char>(line.text[pos]));
        if (!is_symbol_char(c)) break;
        if (length >= run.opts.label_length) {
            too_long = true;
            break;
        }
        name[length++] = static_cast<char>(c);
    }
    line.pos = pos;
    line.ch = static_cast<unsigned char>(line.text[pos]);
    if (too_long) {
        line.error_flags |= flag_label;
        return nullptr;
    }
    return run.symbols.find_or_enter(std::string_view(name, length), 0, 0);
}

}  // namespace kestrel
