// The statement assembler: reads one line, splits label, operation and operands, defines the
// label, finds the operation and hands it to the encoder or a directive; then finishes the line
// (listing, object code, error count).
#pragma once

namespace kestrel {

struct assembler_run;

// Assembles the next source line. Returns false at the end of the source.
bool assemble_statement(assembler_run& run);

// Clears the per-line state before a line is read.
void start_line(assembler_run& run);

// Sends a finished line to the listing and object sinks (output passes) and counts it.
void finish_line(assembler_run& run);

}  // namespace kestrel
