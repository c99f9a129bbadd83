/*
 * Turns a directive number into a call of its handler, and finds the directives that exist only
 * with option E by name. run_directive indexes the handlers table directly, so the order of that
 * table is the numbering. The option E entries sit at its end, and find_extended_operation returns
 * a match whose code is built from the same positions.
 */
#include "kestrel/core/directives.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/conditional_assembly.h"
#include "kestrel/core/fatal_error.h"
#include "kestrel/core/macro_layer.h"
#include "kestrel/core/operation_dispatch.h"
#include "kestrel/core/operation_table.h"

namespace kestrel {

namespace {

using handler = void (*)(assembler_run&);

// Indexed by directive number.
constexpr handler handlers[] = {
    handle_set,      // 0
    handle_aorg,     // 1
    handle_byte,     // 2
    handle_data,     // 3
    handle_def,      // 4
    handle_dxop,     // 5
    handle_end,      // 6
    handle_asmend,   // 7  ASMEND, ENDC
    handle_equ,      // 8
    handle_idt,      // 9
    handle_asmif,    // 10 ASMIF, IFC
    handle_ref,      // 11
    handle_rorg,     // 12
    handle_text,     // 13
    handle_titl,     // 14
    handle_bss,      // 15
    handle_dreg,     // 16
    handle_even,     // 17
    handle_page,     // 18
    handle_udef,     // 19
    handle_mask,     // 20
    handle_copy,     // 21
    handle_tun,      // 22
    handle_bun,      // 23
    handle_dun,      // 24
    handle_option,   // 25
    handle_list,     // 26
    handle_unl,      // 27
    handle_asmelse,  // 28
    handle_dstk,     // 29
    handle_istk,     // 30
    handle_popj,     // 31
    handle_push,     // 32 PUSH, PSHR
    handle_pop,      // 33 POP, POPR
    // Found only with option E (find_extended_operation).
    handle_dorg,   // 34
    handle_bes,    // 35
    handle_xorg,   // 36
    handle_stri,   // 37
    handle_bcopy,  // 38
};

// The assertion ties the table to the directive enumeration: 34 ordinary handlers plus 5 extended
// ones make 39. A handler added on one side only stops the build.
constexpr int first_extended = static_cast<int>(directive::pop) + 1;
static_assert(std::size(handlers) == static_cast<size_t>(first_extended) + 5);

// Runs parallel to extended_names and to the tail of handlers: BES is entry 1 in both lists, and
// its offset 34 + 1 = 35 is the index of handle_bes.
constexpr operation_match extended_operations[] = {
    {first_directive_code + first_extended, false, false},
    {first_directive_code + first_extended + 1, false, false},
    {first_directive_code + first_extended + 2, false, false},
    {first_directive_code + first_extended + 3, false, false},
    {first_directive_code + first_extended + 4, false, false},
};
constexpr std::string_view extended_names[] = {"DORG", "BES", "XORG", "STRI", "BCOPY"};

}  // namespace

const operation_match* find_extended_operation(std::string_view name) {
    for (std::size_t i = 0; i < std::size(extended_names); ++i) {
        const std::string_view known = extended_names[i];
        if (name.size() != known.size()) continue;
        bool same = true;
        // Only the given name is folded to upper case ('b', 98, becomes 66, 'B'), so the entries
        // of extended_names must be upper case to match.
        for (std::size_t k = 0; k < known.size() && same; ++k)
            same = (name[k] >= 'a' && name[k] <= 'z' ? name[k] - 32 : name[k]) == known[k];
        // Points into a constant table, so the caller never frees it.
        if (same) return &extended_operations[i];
    }
    return nullptr;
}

void run_directive(assembler_run& run, int number) {
    // Accepts 0 to 38; the check must come before the table is indexed.
    if (number < 0 || number >= static_cast<int>(std::size(handlers))) {
        fatal_exit("Internal Error");
    }
    handlers[number](run);
}

}  // namespace kestrel
