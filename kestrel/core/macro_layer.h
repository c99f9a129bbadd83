// The line layer of option E between the source reader and the statement scanner: macro
// definitions (.defm NAME ... .endm) and their expansion with the parameters #1 to #9, the
// dot-conditionals (.ifdef ... .else ... .endif) and the tidying of comments and blanks.
#pragma once

namespace kestrel {

struct assembler_run;

// The next line for the statement scanner: the next generated line of the macro being expanded,
// else the next source line; false at the end of the source. A line that belongs to the layer
// (a macro definition with its body, an invocation, a dot-conditional) is handled here and
// reaches the scanner as a comment line, listed as read; the others are tidied for the scanner.
bool read_extended_line(assembler_run& run);

}  // namespace kestrel
