// The directive handlers, one per directive number, reached through run_directive (declared in
// operation_dispatch.h). Each reads its operands with the scanning operations and the
// expression evaluator, starting on the blank before the operand field.
#pragma once

#include <string_view>

namespace kestrel {

struct assembler_run;

// Location and sections.
void handle_aorg(assembler_run& run);
void handle_rorg(assembler_run& run);
void handle_bss(assembler_run& run);
void handle_even(assembler_run& run);
void handle_end(assembler_run& run);

// Data.
void handle_byte(assembler_run& run);
void handle_data(assembler_run& run);
void handle_text(assembler_run& run);
void handle_mask(assembler_run& run);

// Symbols.
void handle_equ(assembler_run& run);
void handle_set(assembler_run& run);
void handle_def(assembler_run& run);
void handle_ref(assembler_run& run);
void handle_dxop(assembler_run& run);
void handle_idt(assembler_run& run);
void handle_udef(assembler_run& run);

// Listing, files and options.
void handle_titl(assembler_run& run);
void handle_page(assembler_run& run);
void handle_list(assembler_run& run);
void handle_unl(assembler_run& run);
void handle_tun(assembler_run& run);
void handle_bun(assembler_run& run);
void handle_dun(assembler_run& run);
void handle_copy(assembler_run& run);
void handle_option(assembler_run& run);
void handle_dreg(assembler_run& run);

// Option E: DORG, BES, XORG and STRI (extended_directives.cpp), found only with E, as is BCOPY
// (macro_layer.h).
void handle_dorg(assembler_run& run);
void handle_bes(assembler_run& run);
void handle_xorg(assembler_run& run);
void handle_stri(assembler_run& run);
// The code of an option-E directive by its name (any case), or nullptr.
const struct operation_match* find_extended_operation(std::string_view name);
// Ends a DORG or XORG section: the location counter continues where the words were placed.
void end_extended_section(assembler_run& run);

// Software stack.
void handle_dstk(assembler_run& run);
void handle_istk(assembler_run& run);
void handle_push(assembler_run& run);
void handle_pop(assembler_run& run);
void handle_popj(assembler_run& run);

}  // namespace kestrel
