// Picks the name of the next screenshot file in the current directory.
#pragma once

#include <string>

namespace corvane::platform {

// "corvane-YYYYMMDD-HHMMSS.png" for the local time `now`, with "-2", "-3", ... added when a
// file of that name already exists.
std::string NextScreenshotName(long long now);

}  // namespace corvane::platform
