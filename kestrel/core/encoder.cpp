#include "kestrel/core/encoder.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/code_buffer.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/expression.h"
#include "kestrel/core/fatal_error.h"
#include "kestrel/core/scanner.h"

namespace kestrel {

namespace {

constexpr uint16_t mode_indirect = 0x10;
constexpr uint16_t mode_symbolic = 0x20;
constexpr uint16_t mode_autoincrement = 0x30;

void flag(assembler_run& run, uint16_t bits) {
    run.line.error_flags |= bits;
}

// After "@expr": the operand ends at a blank, the end of the line or ","; "(" opens the index.
uint16_t parse_symbolic(assembler_run& run) {
    next_char(run);
    uint16_t value = eval_expr(run);
    emit_word(run, value);
    uint16_t ch = run.line.ch;
    if (ch != '(') {
        if (ch != ' ' && ch != 0 && ch != ',') flag(run, flag_syntax);
        return mode_symbolic;
    }
    next_char(run);
    uint16_t index = eval_register(run);
    if (index == 0) flag(run, flag_syntax);
    if (run.line.ch == ')') {
        next_char(run);
    } else {
        flag(run, flag_syntax);
    }
    return mode_symbolic | index;
}

// A general operand from its first character; see parse_general_operand.
uint16_t parse_general_at(assembler_run& run) {
    uint16_t ch = run.line.ch;
    if (ch == '@') return parse_symbolic(run);
    if (ch != '*') return eval_register(run);
    next_char(run);
    uint16_t reg = eval_register(run);
    if (run.line.ch != '+') return mode_indirect | reg;
    next_char(run);
    return mode_autoincrement | reg;
}

// The "," between two operands; without it the rest of the operand field is not assembled.
bool expect_comma(assembler_run& run) {
    if (run.line.ch == ',') return true;
    flag(run, flag_syntax);
    return false;
}

// Index of the opcode word just emitted, so operand bits can be ORed in later.
struct opcode_slot {
    assembler_run& run;
    int index;

    void add(uint16_t bits) {
        if (index >= 0) run.code.words[index] |= bits;
    }
};

opcode_slot emit_opcode(assembler_run& run, uint16_t opcode) {
    return opcode_slot{run, emit_fixed_word(run, opcode)};
}

// Formats 1, 3, 4, 9: gs, then a general operand or a register field in bits 11-6 or 9-6.
void encode_two_operands(assembler_run& run, opcode_slot slot, bool second_is_general) {
    slot.add(parse_general_at(run));
    if (!expect_comma(run)) return;
    next_char(run);
    uint16_t second = second_is_general ? parse_general_at(run) : eval_register(run);
    slot.add(static_cast<uint16_t>(second << 6));
}

// Format 2 without far jumps: the word displacement from the next word to the target.
void encode_jump(assembler_run& run, opcode_slot slot) {
    uint16_t target = eval_expr(run);
    int displacement = jump_displacement(target, run.loc.counter);
    bool bad = false;
    // An external's value is a chain link, whose relocation says nothing about the target.
    const bool external = run.expr.external != nullptr;
    if (!external && run.expr.relocatable != run.loc.relocatable) {
        flag(run, flag_type);
        bad = true;
    }
    if (external || displacement < -128 || displacement > 127) {
        flag(run, flag_range);
        bad = true;
    }
    if (bad || run.line.error_flags != 0) return;
    slot.add(static_cast<uint16_t>(displacement & 0xFF));
}

// Format 10: the signed CRU bit displacement; its low byte is used even after an error.
void encode_cru_bit(assembler_run& run, opcode_slot slot) {
    uint16_t value = eval_expr(run);
    int displacement = static_cast<int16_t>(value);
    if (run.expr.relocatable || run.expr.external) {
        flag(run, flag_type);
    } else if (displacement < -128 || displacement > 127) {
        flag(run, flag_range);
    }
    slot.add(static_cast<uint16_t>(value & 0xFF));
}

// Format 8: r,value with the value as an immediate word.
void encode_register_immediate(assembler_run& run, opcode_slot slot) {
    slot.add(eval_register(run));
    if (!expect_comma(run)) return;
    next_char(run);
    emit_word(run, eval_expr(run));
}

// Format 5: r,n with the count in bits 7-4.
void encode_shift(assembler_run& run, opcode_slot slot) {
    slot.add(eval_register(run));
    if (!expect_comma(run)) return;
    next_char(run);
    slot.add(static_cast<uint16_t>(eval_register(run) << 4));
}

// The operand field of one format, from its first character.
void encode_operands(assembler_run& run, opcode_slot slot, int format) {
    switch (format) {
        case 1:
            encode_two_operands(run, slot, true);
            break;
        case 2:
            encode_jump(run, slot);
            break;
        case 3:
        case 4:
        case 9:
            encode_two_operands(run, slot, false);
            break;
        case 5:
            encode_shift(run, slot);
            break;
        case 6:
            slot.add(parse_general_at(run));
            break;
        case 8:
            encode_register_immediate(run, slot);
            break;
        case 10:
            encode_cru_bit(run, slot);
            break;
        case 11:
            emit_word(run, eval_expr(run));
            break;
        case 12:
            slot.add(eval_register(run));
            break;
        default:
            break;  // 7 and 13: no operands
    }
}

bool far_jump_takes_over(assembler_run& run, uint16_t opcode, int format) {
    if (format != 2 || !run.opts.far_jumps || run.out.far_jumps == nullptr) return false;
    run.out.far_jumps->assemble_jump(run, opcode);
    return true;
}

}  // namespace

uint16_t parse_general_operand(assembler_run& run) {
    next_char(run);
    return parse_general_at(run);
}

void encode_general_operand(assembler_run& run, uint16_t opcode, int shift) {
    opcode_slot slot = emit_opcode(run, opcode);
    slot.add(static_cast<uint16_t>(parse_general_operand(run) << shift));
}

int jump_displacement(uint16_t target, uint16_t from) {
    return static_cast<int16_t>(static_cast<uint16_t>(target - from)) >> 1;
}

namespace {

// The instruction at the location counter as it stands.
void encode_here(assembler_run& run, uint16_t opcode, int format) {
    run.expr.relocatable = false;
    if (far_jump_takes_over(run, opcode, format)) return;
    opcode_slot slot = emit_opcode(run, opcode);
    if (format == 7 || format == 13) return;  // no operands
    // The operand field of every other format begins after the current character.
    next_char(run);
    encode_operands(run, slot, format);
}

// At an odd location the guard aligns the counter first. Out of line (the attribute is a hint
// other compilers ignore), so that the even case, nearly every instruction, keeps no guard.
[[gnu::noinline]] void encode_at_odd_location(assembler_run& run, uint16_t opcode, int format) {
    aligned_location aligned(run);
    encode_here(run, opcode, format);
}

}  // namespace

void encode_instruction(assembler_run& run, uint16_t opcode, int format) {
    if (format < 1 || format > 13) fatal_exit("Internal Error");
    if (run.loc.counter & 1)
        encode_at_odd_location(run, opcode, format);
    else
        encode_here(run, opcode, format);
}

}  // namespace kestrel
