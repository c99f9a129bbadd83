// Directive handling before the directive handlers exist: every directive ends the run.
#include "operation_dispatch.h"

#include "fatal_error.h"

namespace kestrel {

void run_directive(assembler_run&, int) {
    fatal_exit("Internal Error");
}

}  // namespace kestrel
