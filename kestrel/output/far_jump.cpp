#include "kestrel/output/far_jump.h"

#include <algorithm>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/code_buffer.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/expression.h"
#include "kestrel/core/fatal_error.h"

namespace kestrel {

namespace {

constexpr uint16_t branch_symbolic = 0x0460;  // B @address

struct jump_sequence {
    uint16_t opcode;
    int guard_count;
    uint16_t guards[2];  // jumps over the branch when the condition does not hold
};

const jump_sequence sequences[] = {
    {0x1000, 0, {}},                // JMP
    {0x1100, 2, {0x1503, 0x1302}},  // JLT: JGT after, JEQ after
    {0x1200, 1, {0x1B02}},          // JLE: JH after
    {0x1300, 1, {0x1602}},          // JEQ: JNE after
    {0x1400, 1, {0x1A02}},          // JHE: JL after
    {0x1500, 2, {0x1103, 0x1302}},  // JGT: JLT after, JEQ after
    {0x1600, 1, {0x1302}},          // JNE: JEQ after
    {0x1700, 1, {0x1802}},          // JNC: JOC after
    {0x1800, 1, {0x1702}},          // JOC: JNC after
    {0x1900, 2, {0x1901, 0x1002}},  // JNO: JNO to the branch, JMP after
    {0x1A00, 1, {0x1402}},          // JL: JHE after
    {0x1B00, 1, {0x1202}},          // JH: JLE after
    {0x1C00, 2, {0x1C01, 0x1002}},  // JOP: JOP to the branch, JMP after
};

// The table is kept sorted by position, so a line is found by binary search.
bool in_table(const assembler_run& run, uint32_t position) {
    const auto& positions = run.far_jumps.positions;
    return std::binary_search(positions.begin(), positions.end(), position);
}

void add_to_table(assembler_run& run, uint32_t position) {
    auto& positions = run.far_jumps.positions;
    if (static_cast<int>(positions.size()) >= max_far_jumps) fatal_exit("Too many jumps to fix up");
    positions.insert(std::lower_bound(positions.begin(), positions.end(), position), position);
    run.far_jumps.new_far_jump = true;
}

}  // namespace

void gen_far_jump(assembler_run& run, uint16_t opcode, uint16_t target, bool relocatable) {
    const jump_sequence* found = nullptr;
    for (const jump_sequence& s : sequences) {
        if (s.opcode == opcode) found = &s;
    }
    if (found == nullptr) fatal_exit("Internal error in gen_far_jump");
    for (int i = 0; i < found->guard_count; ++i) emit_fixed_word(run, found->guards[i]);
    emit_fixed_word(run, branch_symbolic);
    run.expr.relocatable = relocatable;
    emit_word(run, target);
}

void far_jump_output::assemble_jump(assembler_run& run, uint16_t opcode) {
    const uint16_t target = eval_next(run);
    const uint16_t next_word = static_cast<uint16_t>(run.loc.counter + 2);
    const int displacement = static_cast<int16_t>(static_cast<uint16_t>(target - next_word)) >> 1;
    const bool relocatable = run.expr.relocatable;
    run.expr.relocatable = false;
    if (relocatable != run.loc.relocatable || run.line.external_used)
        run.line.error_flags |= flag_type;
    // A multiply-defined label is marked only from pass 2 on: a line that pass 1 entered as a far
    // jump keeps its sequence under that mark, or every address behind it would move.
    const uint32_t position = run.line.position;
    const bool label_only = run.line.error_flags == flag_multiple;
    if (run.line.error_flags != 0 && !(label_only && in_table(run, position))) {
        emit_fixed_word(run, opcode);
        return;
    }
    const bool out_of_range = displacement < -128 || displacement > 127;
    if (out_of_range && !in_table(run, position)) add_to_table(run, position);
    if (in_table(run, position)) {
        gen_far_jump(run, opcode, target, relocatable);
        run.line.error_flags |= flag_far_jump;
        return;
    }
    emit_fixed_word(run, static_cast<uint16_t>(opcode | (displacement & 0xFF)));
}

}  // namespace kestrel
