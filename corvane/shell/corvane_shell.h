// Entry point of the corvane menu shell, called by main with the platform it has built.
#pragma once

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::shell {

// Runs the shell until the program ends; returns the exit status.
int RunCorvane(platform::Platform& platform);

}  // namespace corvane::shell
