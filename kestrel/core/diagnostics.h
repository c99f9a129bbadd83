// Editor diagnostics: with KESTREL_DIAGNOSTICS set, every line of the last output pass that
// carries error flags is also reported on standard error as "FILE:LINE: error: FLAGS: TEXT",
// the form editors and build tools read. The listing does not change.
#pragma once

#include <optional>
#include <string>

namespace kestrel {

struct assembler_run;

// True for a value that is set, not empty and not "0".
bool diagnostics_wanted(const std::optional<std::string>& value);

// Keeps the finished line (it has error flags) for the report of this pass.
void note_error_line(assembler_run& run);

// Reports the error lines kept in the last output pass, in line order, once.
void write_diagnostics(assembler_run& run);

}  // namespace kestrel
