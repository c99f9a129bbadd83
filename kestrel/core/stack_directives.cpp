// DSTK, ISTK, PUSH/PSHR, POP/POPR and POPJ: short instruction sequences of a software stack
// whose pointer is the stack register s (10 at the start of every pass, set by DSTK).
#include "kestrel/core/assembler_run.h"
#include "kestrel/core/code_buffer.h"
#include "kestrel/core/directives.h"
#include "kestrel/core/encoder.h"
#include "kestrel/core/expression.h"

namespace kestrel {

namespace {

uint16_t stack_register(const assembler_run& run) {
    return run.directives.stack_register;
}

// DECT s
void emit_pop_step(assembler_run& run) {
    emit_fixed_word(run, static_cast<uint16_t>(0x0640 + stack_register(run)));
}

}  // namespace

void handle_dstk(assembler_run& run) {
    run.directives.stack_register = static_cast<uint8_t>(eval_register_next(run));
}

// LI s,value
void handle_istk(assembler_run& run) {
    aligned_location aligned(run);
    emit_fixed_word(run, static_cast<uint16_t>(0x0200 + stack_register(run)));
    emit_word(run, eval_next(run));
}

// MOV gs,*s+
void handle_push(assembler_run& run) {
    aligned_location aligned(run);
    encode_general_operand(run, static_cast<uint16_t>(0xCC00 + 64 * stack_register(run)), 0);
}

// DECT s; MOV *s,gd
void handle_pop(assembler_run& run) {
    aligned_location aligned(run);
    emit_pop_step(run);
    encode_general_operand(run, static_cast<uint16_t>(0xC010 + stack_register(run)), 6);
}

// DECT s; MOV *s,R11; B *R11
void handle_popj(assembler_run& run) {
    align_even(run);
    emit_pop_step(run);
    emit_fixed_word(run, static_cast<uint16_t>(0xC2D0 + stack_register(run)));
    emit_fixed_word(run, 0x045B);
}

}  // namespace kestrel
