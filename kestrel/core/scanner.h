// Character-level scanning of the current source line (next_char, skip_blanks), character
// classes, and the scanning of symbol names with case folding and the label-length rule.
#pragma once

#include <cstdint>

namespace kestrel {

struct assembler_run;
struct symbol_record;

bool is_symbol_start(uint16_t c);  // A-Z a-z _
bool is_symbol_char(uint16_t c);   // symbol start, 0-9, $

// Moves one character on; at the end of the line stays on the NUL with run.line.ch == 0.
void next_char(assembler_run& run);

// While the character after the current one is a blank, next_char.
void skip_blanks(assembler_run& run);

// Character after the current one (0 at the end of the line).
uint16_t peek_char(const assembler_run& run);

// Puts the scan position at the start of the line, before its first character: the first
// next_char makes the first character current.
void rewind_line(assembler_run& run);

// Scans a name starting at the current character and finds or enters it in the symbol table.
// On a bad or too long name sets flag L and returns nullptr; the scan stays where it stopped.
symbol_record* scan_symbol(assembler_run& run);

}  // namespace kestrel
