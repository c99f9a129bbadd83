#include "kestrel/output/output_file.h"

#include <unistd.h>

namespace kestrel {

void restart_output_file(FILE* file) {
    if (file == nullptr) return;
    fflush(file);
    rewind(file);
    // A later pass may write less than an earlier one; nothing of the old text may remain.
    if (ftruncate(fileno(file), 0) != 0) clearerr(file);
}

}  // namespace kestrel
