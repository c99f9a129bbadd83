// A stand-in main screen used while the menu shell is not part of the build: it shows the
// time and the code of each key, and ends on Esc.
#pragma once

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::app {

int shell::RunCorvane(platform::Platform& platform);

}  // namespace corvane::app
