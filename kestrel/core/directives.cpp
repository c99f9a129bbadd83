#include "kestrel/core/directives.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/conditional_assembly.h"
#include "kestrel/core/fatal_error.h"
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
};

static_assert(std::size(handlers) == static_cast<size_t>(directive::pop) + 1);

}  // namespace

void run_directive(assembler_run& run, int number) {
    if (number < 0 || number >= static_cast<int>(std::size(handlers))) {
        fatal_exit("Internal Error");
    }
    handlers[number](run);
}

}  // namespace kestrel
