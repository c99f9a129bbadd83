#include "corvane/app/corvane_main.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "corvane/app/front_end_choice.h"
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

int CorvaneMain(Program program) {
    std::string error;
    std::unique_ptr<platform::FrontEnd> frontEnd = ChooseFrontEnd(error);
    if (!frontEnd) {
        std::fprintf(stderr, "corvane: %s\n", error.c_str());
        return 1;
    }
    try {
        platform::Platform platform(*frontEnd);
        int status = RunProgram(program, platform);
        return frontEnd->Finish(status);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "corvane: %s\n", failure.what());
        return 1;
    }
}

}  // namespace corvane::app
