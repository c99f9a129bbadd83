// AORG, RORG, BSS, EVEN and END: the location counter, its mode and the load addresses.
#include "kestrel/core/assembler_run.h"
#include "kestrel/core/code_buffer.h"
#include "kestrel/core/directives.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/expression.h"
#include "kestrel/core/scanner.h"

namespace kestrel {

namespace {

void flag(assembler_run& run, uint16_t bits) {
    run.line.error_flags |= bits;
}

bool at_blank_or_end(const assembler_run& run) {
    return run.line.ch == ' ' || run.line.ch == 0;
}

// No operand, or "*": the counter resumes where it was.
bool resumes(assembler_run& run) {
    // Peeking leaves the scan in place when an expression follows, because eval_next starts from
    // the character before it.
    uint16_t next = peek_char(run);
    if (next == 0) return true;
    if (next != '*') return false;
    next_char(run);
    // The first step lands on the "*" and the second passes it, so the caller's check for a blank
    // sees what follows; "*+2" is therefore flagged as a syntax error.
    next_char(run);
    return true;
}

void start_section(assembler_run& run, uint16_t counter, bool relocatable) {
    run.loc.counter = counter;
    run.loc.relocatable = relocatable;
    run.loc.line_location = counter;
    run.loc.load_address_pending = true;
}

// A BSS size or section start unknown in pass 1 moved every later label. Such a line is
// remembered and gets its pass-1 flags again in the output passes, so the listing reports it.
void report_unknown_in_pass_one(assembler_run& run) {
    std::vector<problem_line>& problems = run.directives.location_problems;
    const problem_line* problem = find_problem_line(problems, run.line.position);
    // The symbol may be known by now, in which case evaluation raises no flag of its own; the
    // remembered flags keep the line reported.
    if (problem && run.output_pass()) flag(run, problem->flags);
    if (!problem && (run.line.external_used || run.line.undefined_used)) {
        // Stores the flags as they stand at the call, and only once per line, so flags a handler
        // raises afterwards are not remembered.
        remember_problem_line(problems, run.line.position, run.line.error_flags);
    }
}

}  // namespace

void handle_aorg(assembler_run& run) {
    end_extended_section(run);
    // Must be read before resumes(), which may move the scan. Without an operand the syntax check
    // below is skipped.
    bool operand = peek_char(run) != 0;
    if (!resumes(run)) {
        uint16_t value = eval_next(run);
        report_unknown_in_pass_one(run);
        // An absolute section cannot start at a relocatable or external value; returning here
        // leaves absolute_counter as it was and starts no section.
        if (run.expr.relocatable || run.line.external_used) {
            flag(run, flag_type);
            return;
        }
        run.loc.absolute_counter = value;
    }
    if (operand && !at_blank_or_end(run)) flag(run, flag_syntax);
    start_section(run, run.loc.absolute_counter, false);
}

void handle_rorg(assembler_run& run) {
    end_extended_section(run);
    bool operand = peek_char(run) != 0;
    if (!resumes(run)) {
        uint16_t value = eval_next(run);
        report_unknown_in_pass_one(run);
        // An external start is flagged but the section still begins, at the relocatable counter
        // already held; an absolute start is flagged and begins none.
        if (run.line.external_used) {
            flag(run, flag_type);
        } else if (!run.expr.relocatable) {
            flag(run, flag_type);
            return;
        } else {
            run.loc.relocatable_counter = value;
        }
    }
    if (operand && !at_blank_or_end(run)) flag(run, flag_syntax);
    start_section(run, run.loc.relocatable_counter, true);
}

void handle_bss(assembler_run& run) {
    uint16_t size = eval_next(run);
    // Raised before the call below so that a type error is among the flags remembered for the
    // output passes.
    if (run.line.external_used || run.expr.relocatable) flag(run, flag_type);
    report_unknown_in_pass_one(run);
    // The sum wraps at 16 bits: >FFF0 plus >20 gives >0010.
    run.loc.counter = static_cast<uint16_t>(run.loc.counter + size);
    // Reserved space produces no code, so whatever comes next needs a new load address.
    run.loc.load_address_pending = true;
}

void handle_even(assembler_run& run) {
    align_even(run);
}

void handle_end(assembler_run& run) {
    end_extended_section(run);
    // read_layered_line acts on this before the next line: it drops open macro invocations and
    // closes a BCOPY file.
    run.source.end_seen = true;
    run.line.no_location = true;
    align_even(run);
    // END without an operand leaves entry_given untouched, so no entry address is recorded.
    if (peek_char(run) == 0) return;
    // Cleared first so that entry_relocatable cannot pick up the state of an earlier expression.
    run.expr.relocatable = false;
    uint16_t value = eval_next(run);
    if (run.line.external_used) flag(run, flag_conflict);
    directive_state& dir = run.directives;
    dir.entry_given = true;
    dir.entry_value = value;
    dir.entry_relocatable = run.expr.relocatable;
}

}  // namespace kestrel
