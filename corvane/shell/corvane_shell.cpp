#include "corvane/shell/corvane_shell.h"

#include "corvane/platform/program_end.h"
#include "corvane/shell/dispatch.h"

namespace corvane {

int RunCorvane(Platform& platform) {
    try {
        RunShell(platform);
    } catch (const ProgramEnd& end) {
        return end.status;
    }
}

}  // namespace corvane
