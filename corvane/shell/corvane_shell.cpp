/*
 * Runs the shell to its end; RunShell never returns normally, so the status comes from the caught
 * ProgramEnd.
 */
#include "corvane/shell/corvane_shell.h"

#include "corvane/platform/program_end.h"
#include "corvane/shell/dispatch.h"

namespace corvane::shell {

int RunCorvane(platform::Platform& platform) {
    try {
        RunShell(platform);
    } catch (const platform::ProgramEnd& end) {
        return end.status;
    }
}

}  // namespace corvane::shell
