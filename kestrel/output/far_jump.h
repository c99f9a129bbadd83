// Far jumps (option J): a jump whose target is out of range becomes a branch
// sequence, B @target guarded by the opposite condition. The jump lines that need
// one are remembered by their position in the pass, and a pass that finds a new
// one is repeated, since the sequences move the code behind them.
#pragma once

#include <cstdint>

#include "kestrel/core/sinks.h"

namespace kestrel {

class far_jump_output : public far_jump_sink {
  public:
    // Assembles the jump of the current line: a plain jump, or its sequence ("+").
    void assemble_jump(assembler_run& run, uint16_t opcode) override;
};

// Emits the sequence for a jump opcode; `relocatable` marks the target word.
void gen_far_jump(assembler_run& run, uint16_t opcode, uint16_t target, bool relocatable);

}  // namespace kestrel
