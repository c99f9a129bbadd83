/*
 * Where SDL has X11 support, Attach finds the window's X connection and Wait polls its file
 * descriptor, looking first at the two queues where events already read may sit.
 */
#include "corvane/platform/window/x_input_wait.h"

#include <SDL2/SDL_syswm.h>
#include <poll.h>

namespace corvane::platform {

#if defined(SDL_VIDEO_DRIVER_X11)

bool XInputWait::Attach(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
    return true;
}

bool XInputWait::Wait(int milliseconds) const {
    if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
    if (XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0) return true;
    pollfd connection{fd_, POLLIN, 0};
    // A failed poll returns -1 and also counts as possible input, so an interrupting signal ends
    // the wait early.
    return poll(&connection, 1, milliseconds) != 0;
}

#else

bool XInputWait::Attach(SDL_Window*) {
    return false;
}
bool XInputWait::Wait(int) const {
    return true;
}

#endif

}  // namespace corvane::platform
