#include <cstdio>
#include <exception>

#include "corvane/app/corvane_main.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/program_end.h"

namespace corvane::app {

namespace {

// Runs the program and returns its exit status. A failure that no trap took ends the
// program here with its message.
int RunProgram(Program program, platform::Platform& platform) {
    try {
        return program(platform);
    } catch (const platform::ProgramEnd& end) {
        return end.status;
    } catch (const std::exception& failure) {
        try {
            platform.EndWithFailure(failure);
        } catch (const platform::ProgramEnd& end) {
            return end.status;
        }
    }
    return 1;
}

}  // namespace

int RunOnFrontEnd(platform::FrontEnd& frontEnd, Program program) {
    try {
        platform::Platform platform(frontEnd);
        int status = RunProgram(program, platform);
        return frontEnd.Finish(status);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "corvane: %s\n", failure.what());
        return 1;
    }
}

}  // namespace corvane::app
