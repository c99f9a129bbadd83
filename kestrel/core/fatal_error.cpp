/*
 * Ends a run by exception, so callers' locals are destroyed while unwinding to the catch.
 */
#include "kestrel/core/fatal_error.h"

namespace kestrel {

void fatal_exit(const std::string& message) {
    throw fatal_error(message);
}

}  // namespace kestrel
