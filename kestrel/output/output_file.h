// Starting an output file afresh: every output pass writes the listing and the
// object file again from their beginning, so what an earlier pass wrote is dropped.
#pragma once

#include <cstdio>

namespace kestrel {

// Flushes the stream, moves it to the start and cuts the file to length 0.
void restart_output_file(FILE* file);

}  // namespace kestrel
