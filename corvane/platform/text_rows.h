// The text screen as UTF-8 rows, for the front ends that leave the last screen in the
// terminal after corvane ends, as it stayed on the PC's console.
#pragma once

#include <string>
#include <vector>

namespace corvane::platform {

class Platform;

// The rows of the text screen, trailing blanks and blank rows at the end left out; nothing
// while a graphics mode is on.
std::vector<std::string> LastTextRows(const Platform& platform);

}  // namespace corvane::platform
