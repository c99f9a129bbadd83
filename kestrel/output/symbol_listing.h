// The plain symbol listing (four symbols to a row), the type character shared
// with the cross-reference, and the hash-table dump of option D.
#pragma once

namespace kestrel {

struct assembler_run;
struct symbol_record;
class listing_writer;

// M, X, I, R, D, U, "*" (never referenced), V (SET, cross-reference only) or blank.
char symbol_type_char(const symbol_record& symbol, bool cross_reference);

void list_symbols(assembler_run& run, listing_writer& listing);

// Every occupied slot in slot order, written straight to the file without paging.
void dump_hash_table(assembler_run& run, listing_writer& listing);

}  // namespace kestrel
