// Opens the window front end for main without bringing SDL's headers along: only the
// window front end itself includes SDL.
#pragma once

#include <memory>
#include <string>

#include "corvane/platform/front_end.h"

namespace corvane::platform {

// The window front end, or null with `error` set when no display is reachable or no window
// opens.
std::unique_ptr<FrontEnd> OpenWindowFrontEnd(std::string* error);

}  // namespace corvane::platform
