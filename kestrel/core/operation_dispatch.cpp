// Operation lookup before the operation table exists: no name is an operation, so every
// operation field is flagged O. The operation table and the encoder replace this file.
#include "operation_dispatch.h"

#include "fatal_error.h"

namespace kestrel {

std::optional<operation_match> find_operation(std::string_view) {
    return std::nullopt;
}

void encode_instruction(assembler_run&, uint16_t, int) {
    fatal_exit("Internal Error");
}

void run_directive(assembler_run&, int) {
    fatal_exit("Internal Error");
}

}  // namespace kestrel
