// The operating-system items: the Dos. menu, the file lists, the directory listings, the
// date example of the first slot and the free-memory figure. Each is a fixed sequence:
// prepare the screen, run one command line through the command interpreter, write a
// closing line and wait for a key.
#pragma once

#include <string>

#include "corvane/shell/menu_settings.h"

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::shell {

// True for the codes this module runs: 22-29, 41-49, 51, 81-84 and 101.
bool IsOsFunction(int code);

// Runs the sequence of `code`.
void RunOsFunction(platform::Platform& platform, int code);

// The free-memory figure as code 101 writes it: a blank for the sign, the digits, a blank.
// A figure cannot be negative; one that is shows as 0.
std::string MemoryFigureText(long long bytes);

}  // namespace corvane::shell
