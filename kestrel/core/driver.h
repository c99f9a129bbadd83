// The assembler driver: options, files, the pass loop, statistics, end summary, and the normal
// completion and fatal exit sequences. run_assembler is the whole program minus main().
#pragma once

#include <string>
#include <vector>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/sinks.h"

namespace kestrel {

// Runs one assembly. args are the command-line arguments without the program name. Returns
// the exit status: 0 on normal completion, 1 after a fatal error.
int run_assembler(const std::vector<std::string>& args, const run_environment& env,
                  console_sink& console, output_sinks sinks);

// The usage text printed when no file argument is given.
extern const char* const usage_text;

}  // namespace kestrel
