// Whether the window system really made a window full screen. SDL reports the full-screen
// size as soon as it is asked for, but without a window manager that does full screen (a
// bare X server, say) the window stays as it was and the picture would be drawn cut off.
#pragma once

#include <SDL2/SDL.h>

namespace corvane::platform {

// True when the window covers its display; on window systems that cannot be asked, true.
bool WindowCoversDisplay(SDL_Window* window);

}  // namespace corvane::platform
