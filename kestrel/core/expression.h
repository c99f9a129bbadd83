// The expression evaluator: strictly left to right, 16-bit arithmetic, relocation parity,
// reference chains of external symbols, errors as line flags. The value is returned and also
// left in run.expr with its relocatable bit and last-term flags.
#pragma once

#include <cstdint>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/scanner.h"
#include "kestrel/core/symbol_table.h"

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

}  // namespace kestrel
