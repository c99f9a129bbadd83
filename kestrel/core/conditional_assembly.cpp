#include "kestrel/core/conditional_assembly.h"

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/expression.h"

namespace kestrel {

namespace {

void flag(assembler_run& run, uint16_t bits) {
    run.line.error_flags |= bits;
}

void push_state(assembler_run& run, conditional_state next) {
    directive_state& dir = run.directives;
    // With the stack full, the line is flagged and both state and depth stay as they were.
    if (dir.condition_depth >= max_conditional_depth) {
        flag(run, flag_conditional);
        return;
    }
    dir.condition_stack[dir.condition_depth++] = dir.condition;
    dir.condition = next;
}

// A condition that could not be evaluated cleanly counts as true. Each such line is remembered
// in pass 1 and flagged again in the output passes, where it also counts as true, so that every
// pass assembles the same lines.
bool condition_holds(assembler_run& run, uint16_t value) {
    // Any flag already on the line counts, so a condition of value 0 with an error still holds.
    bool unsure = run.line.error_flags != 0;
    if (run.pass == 1) {
        if (unsure) {
            remember_problem_line(run.directives.conditional_problems, run.line.position,
                                  static_cast<uint16_t>(run.line.error_flags | flag_conditional));
        }
    } else if (const problem_line* problem =
                   find_problem_line(run.directives.conditional_problems, run.line.position)) {
        flag(run, problem->flags);
        unsure = true;
    }
    return unsure || value != 0;
}

}  // namespace

bool assembling_lines(const assembler_run& run) {
    conditional_state state = run.directives.condition;
    return state == conditional_state::outside || state == conditional_state::assembling;
}

bool open_evaluated_conditional(assembler_run& run, bool condition) {
    if (!assembling_lines(run)) {
        push_state(run, conditional_state::nested_skip);
        return false;
    }
    const bool holds = condition_holds(run, condition ? 1 : 0);
    push_state(run, holds ? conditional_state::assembling : conditional_state::skipping);
    return holds;
}

void handle_asmif(assembler_run& run) {
    // Inside a skipped part the operand is not evaluated; the push only gives the matching ASMEND
    // something to pop.
    if (!assembling_lines(run)) {
        push_state(run, conditional_state::nested_skip);
        return;
    }
    uint16_t value = eval_next(run);
    // Must come before condition_holds, which reads the line's flags: an external reference
    // thereby makes the condition true.
    if (run.line.external_used) flag(run, flag_type);
    bool holds = condition_holds(run, value);
    push_state(run, holds ? conditional_state::assembling : conditional_state::skipping);
}

void handle_asmelse(assembler_run& run) {
    conditional_state& state = run.directives.condition;
    switch (state) {
        case conditional_state::assembling:
            state = conditional_state::skipping;
            break;
        case conditional_state::skipping:
            state = conditional_state::assembling;
            break;
        // The enclosing part is skipped, so neither branch may be assembled.
        case conditional_state::nested_skip:
            break;
        case conditional_state::outside:
            flag(run, flag_conditional);
            break;
    }
}

void handle_asmend(assembler_run& run) {
    directive_state& dir = run.directives;
    if (dir.condition_depth == 0) {
        flag(run, flag_conditional);
        return;
    }
    dir.condition = dir.condition_stack[--dir.condition_depth];
}

}  // namespace kestrel
