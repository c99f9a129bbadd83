// The body of main: picks the front end, builds the Platform over it, runs one program on it
// and turns its end (own status, failure, exhausted script) into the process exit status.
#pragma once

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::app {

using Program = int (*)(platform::Platform& platform);

int CorvaneMain(Program program);

}  // namespace corvane::app
