// The body of main: picks the front end, builds the Platform over it, runs one program on it
// and turns its end (own status, failure, exhausted script) into the process exit status.
#pragma once

namespace corvane::platform {
class FrontEnd;
class Platform;
}  // namespace corvane::platform

namespace corvane::app {

using Program = int (*)(platform::Platform& platform);

// With the front end that CORVANE_DISPLAY chooses (front_end_choice.h).
int CorvaneMain(Program program);

// With the given front end (the web page's main has only one); returns the exit status.
int RunOnFrontEnd(platform::FrontEnd& frontEnd, Program program);

}  // namespace corvane::app
