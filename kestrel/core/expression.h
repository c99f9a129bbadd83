// The expression evaluator: strictly left to right, 16-bit arithmetic, relocation parity,
// reference chains of external symbols, errors as line flags. The value is returned and also
// left in run.expr with its relocatable bit and last-term flags.
#pragma once

#include <cstdint>

#include "assembler_run.h"
#include "error_flags.h"
#include "scanner.h"
#include "symbol_table.h"

namespace kestrel {

// Evaluates the expression at the current character; afterwards the current character is the
// first one that is not part of it.
uint16_t eval_expr(assembler_run& run);
uint16_t eval_next(assembler_run& run);      // next_char, then eval_expr
uint16_t eval_defining(assembler_run& run);  // eval_next; flag X if an external was used
// eval_expr, then checks a 4-bit field: T if relocatable or an external definition, else R if
// outside 0-15. Returns the low four bits.
uint16_t eval_register(assembler_run& run);
uint16_t eval_register_next(assembler_run& run);

// eval_expr and eval_register at a cursor instead of run.line's position (the operand parser
// keeps its position in a local through a whole operand field); run.line's position is not
// touched, except that it is stored before a listing sink is called.
uint16_t eval_at(assembler_run& run, line_cursor& at);

// eval_register_at by the general evaluation.
uint16_t eval_register_expression(assembler_run& run, line_cursor& at);

// True if the expression goes on at text[pos] after a term: an operator follows.
inline bool operator_follows(const char* text, int pos) {
    switch (text[pos]) {
        case '+': {
            const char after = text[pos + 1];
            return after != ',' && after != ' ' && after != '\0';
        }
        case '-':
        case '*':
        case '/':
        case '.':  // taken as the start of an operator even where none follows
            return true;
        default:
            return false;
    }
}

// Most register fields are a plain register name: R0-R15 as predefined, with no operator after
// it. Such a field is evaluated here, inline in the operand parser, with the result the general
// evaluation gives: the value is absolute and no external, so only its range is checked.
inline uint16_t eval_register_at(assembler_run& run, line_cursor& at) {
    const register_name reg = predefined_register_at(run, at.text, at.pos);
    if (!reg.record || (reg.record->flags & ~sym_referenced) != (sym_defined | sym_predefined) ||
        operator_follows(at.text, at.pos + reg.length))
        return eval_register_expression(run, at);
    symbol_record& sym = *reg.record;
    const uint16_t value = sym.value;
    const auto flags = static_cast<uint16_t>(sym.flags | sym_referenced);
    sym.flags = flags;
    run.expr = expression_result{value, false, flags, nullptr};
    at.pos += reg.length;
    if (value > 15) run.line.error_flags |= flag_range;
    return value & 0x0F;
}

}  // namespace kestrel
