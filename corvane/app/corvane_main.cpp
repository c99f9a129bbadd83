/*
 * Runs the program on the chosen front end, which stays owned here until the run ends; with none,
 * prints why and returns 1.
 */
#include "corvane/app/corvane_main.h"

#include <cstdio>
#include <memory>
#include <string>

#include "corvane/app/front_end_choice.h"

namespace corvane::app {

int CorvaneMain(Program program) {
    std::string error;
    std::unique_ptr<platform::FrontEnd> frontEnd = ChooseFrontEnd(error);
    if (!frontEnd) {
        std::fprintf(stderr, "corvane: %s\n", error.c_str());
        return 1;
    }
    return RunOnFrontEnd(*frontEnd, program);
}

}  // namespace corvane::app
