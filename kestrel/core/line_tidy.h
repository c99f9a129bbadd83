// Comments and blanks of option E: a ";" outside quotes starts a comment anywhere on a line,
// and a single blank beside a comma or an operator inside the operand field belongs to the
// operands. The line is rewritten in place into the dialect's form for the statement scanner.
#pragma once

namespace kestrel {

struct line_state;

// True for an operand field at text[start] that tidying leaves as it is, as nearly every one of
// a program in the dialect: no ";" in it outside quoted texts, and no blank after it that joins
// operands. Reads a field without quotes eight bytes at a time.
bool plain_operands(const char* text, int start);

// Ends the line at a ";" in the operation field at text[start] (option E), keeping the line as
// read for the listing; false when the field holds none.
bool cut_operation_comment(line_state& line, int start);

// Rewrites line.text (its length kept in line.text_length). When the text changes and the line
// has no listed text of its own yet, the text as read is kept in line.listed for the listing.
void tidy_line(line_state& line);

}  // namespace kestrel
