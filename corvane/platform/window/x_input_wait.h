// Waits for input from the X server without asking SDL to look for events over and over: a
// poll loop that finds nothing waits a millisecond at a time, and SDL's own wait reads the
// connection several times on each of them. Here the wait is one poll of the connection,
// after a look at what Xlib and SDL have already queued.
#pragma once

#include <SDL2/SDL.h>

namespace corvane::platform {

class XInputWait {
  public:
    // Takes the X connection of `window`; false (and no use) when it is not on X11.
    bool Attach(SDL_Window* window);

    // Returns true as soon as input may have arrived (events already queued, or the
    // connection became readable), false after `milliseconds` without any. On true the
    // caller pumps SDL's events.
    bool Wait(int milliseconds) const;

  private:
    void* display_ = nullptr;  // the X Display
    int fd_ = -1;
};

}  // namespace corvane::platform
