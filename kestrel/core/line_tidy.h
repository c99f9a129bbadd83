// Comments and blanks of option E: a ";" outside quotes starts a comment anywhere on a line,
// and a single blank beside a comma or an operator inside the operand field belongs to the
// operands. The line is rewritten in place into the dialect's form for the statement scanner.
#pragma once

namespace kestrel {

struct line_state;

// True for a line that neither tidying nor the line layer would touch, as nearly every line of a
// program in the dialect: no ";" or quote in its label, operation or operand field, no blank
// that joins operands, and an operation that starts with no point and is not BCOPY. Reads the
// fields eight bytes at a time.
bool plain_statement(const char* text);

// Rewrites line.text (its length kept in line.text_length). When the text changes and the line
// has no listed text of its own yet, the text as read is kept in line.listed for the listing.
void tidy_line(line_state& line);

}  // namespace kestrel
