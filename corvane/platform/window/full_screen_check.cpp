/*
 * Compares the window size the X server reports with the bounds of its display. A failed query
 * counts as covering, so only a measured shortfall gives false.
 */
#include "corvane/platform/window/full_screen_check.h"

#include <SDL2/SDL_syswm.h>

namespace corvane::platform {

bool WindowCoversDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        // The X server's own idea of the window, not SDL's.
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
            return true;
        }
        SDL_Rect bounds{};
        int display = SDL_GetWindowDisplayIndex(window);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return true;
        return attributes.width >= bounds.w && attributes.height >= bounds.h;
    }
#endif
    return true;
}

}  // namespace corvane::platform
