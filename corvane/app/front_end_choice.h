// Picks the front end of a run from the environment: CORVANE_DISPLAY=headless|window|terminal
// (CORVANE_SCRIPT names the headless script). Only main calls this.
#pragma once

#include <memory>
#include <string>

#include "corvane/platform/front_end.h"

namespace corvane::app {

// Returns the front end, or null with `error` set to a message for standard error.
std::unique_ptr<platform::FrontEnd> ChooseFrontEnd(std::string& error);

}  // namespace corvane::app
