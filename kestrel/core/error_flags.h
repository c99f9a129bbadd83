// Line error flags: one bit per error letter of a source line. The bit order is the order in
// which the listing writes the letters; "+" marks a far-jump sequence and is not an error.
#pragma once

#include <cstdint>

namespace kestrel {

enum error_flag : uint16_t {
    flag_far_jump = 1u << 0,     // '+'
    flag_conflict = 1u << 1,     // 'X' conflicting use of a symbol
    flag_multiple = 1u << 2,     // 'M' multiply defined symbol
    flag_operation = 1u << 3,    // 'O' unknown operation or bad operation field
    flag_syntax = 1u << 4,       // 'S'
    flag_range = 1u << 5,        // 'R'
    flag_dxop = 1u << 6,         // 'D' DXOP without a name
    flag_conditional = 1u << 7,  // 'C'
    flag_type = 1u << 8,         // 'T' relocation type
    flag_label = 1u << 9,        // 'L' bad or too long symbol name
    flag_term = 1u << 10,        // 'G' bad term in an expression
    flag_undefined = 1u << 11,   // 'U'
    flag_file = 1u << 12,        // 'F' COPY file cannot be opened
};

// Letters in bit order: error_letters[i] belongs to bit (1 << i).
inline constexpr char error_letters[] = "+XMOSRDCTLGUF";
inline constexpr int error_letter_count = 13;

// What each letter means, in the same order.
inline constexpr const char* error_meanings[error_letter_count] = {
    "far-jump sequence",
    "conflicting use of a symbol",
    "multiply defined symbol",
    "unknown operation or bad operation field",
    "syntax",
    "range",
    "DXOP without a name",
    "conditional structure",
    "relocation type",
    "bad or too long symbol name",
    "bad term in an expression",
    "undefined symbol",
    "COPY file cannot be opened",
};

// A line counts as an error line when it carries any flag except '+'.
inline bool is_error_line(uint16_t flags) {
    return (flags & ~uint16_t{flag_far_jump}) != 0;
}

// The 3-character flags column: the letters in table order, padded with blanks, cut to 3.
// out receives 3 characters and a NUL.
void format_flags_field(uint16_t flags, char out[4]);

}  // namespace kestrel
