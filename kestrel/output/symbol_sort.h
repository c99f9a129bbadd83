// Sorting the symbol list by name, byte by byte as unsigned characters. The object
// file's symbol fields and the symbol listings follow the sorted order.
#pragma once

namespace kestrel {

struct assembler_run;

// Relinks the run's symbol list in name order. Without memory for the sort array
// the list stays as it is (with a console warning); a list whose length differs
// from the symbol count ends the run.
void sort_symbols(assembler_run& run);

}  // namespace kestrel
