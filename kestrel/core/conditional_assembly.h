// Conditional assembly: ASMIF/IFC, ASMELSE and ASMEND/ENDC over a stack of at most 50 saved
// states. In the states skipping and nested_skip the statement assembler only hands these three
// directives to their handlers.
#pragma once

namespace kestrel {

struct assembler_run;

void handle_asmif(assembler_run& run);
void handle_asmelse(assembler_run& run);
void handle_asmend(assembler_run& run);

// Opens a conditional whose condition the caller evaluated on this line (the dot-conditionals of
// option E), as ASMIF opens one with its value; returns whether its lines are assembled.
bool open_evaluated_conditional(assembler_run& run, bool condition);

// True while lines are assembled (outside any conditional or in a true part).
bool assembling_lines(const assembler_run& run);

}  // namespace kestrel
