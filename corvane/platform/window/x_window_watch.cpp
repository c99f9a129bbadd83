/*
 * Installs a process-wide Xlib error handler and keeps what it needs in file-level variables, so
 * the watch is shared state rather than the state of one object. Two paths raise the same flag:
 * the error handler, when a request on the window fails, and NoteEvent, when SDL passes on a
 * DestroyNotify for it. Gone reads that flag, and PrepareForDestroy acts only once it is set. Stop
 * belongs after the last request whose error should be caught, with Settle before it to bring in
 * late errors.
 */
#include "corvane/platform/window/x_window_watch.h"

#include <SDL2/SDL_syswm.h>

#include <atomic>

namespace corvane::platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib calls its error handler with no context of its own, so the watched window lives here.
std::atomic<unsigned long> watchedWindow{0};
std::atomic<bool> windowGone{false};
XErrorHandler previousHandler = nullptr;
Display* watchedDisplay = nullptr;

int TakeErrorsAboutTheWindow(Display* display, XErrorEvent* error) {
    unsigned long watched = watchedWindow.load();
    bool aboutTheWindow = watched != 0 && error->resourceid == watched &&
                          (error->error_code == BadWindow || error->error_code == BadDrawable);
    if (aboutTheWindow) {
        windowGone = true;
        return 0;
    }
    // Errors on other resources or with other codes still reach the handler that was there before.
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void XWindowWatch::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (watching_ || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    watchedWindow = info.info.x11.window;
    watchedDisplay = info.info.x11.display;
    windowGone = false;
    previousHandler = XSetErrorHandler(TakeErrorsAboutTheWindow);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    watching_ = true;
}

void XWindowWatch::PrepareForDestroy() {
    if (!Gone()) return;
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = watchedDisplay;
    unmapped.xunmap.event = watchedWindow.load();
    unmapped.xunmap.window = watchedWindow.load();
    // The event goes to the head of Xlib's own queue and nothing is sent to the server, so this
    // works although the window no longer exists.
    XPutBackEvent(watchedDisplay, &unmapped);
}

void XWindowWatch::Settle() {
    // False keeps the events waiting in the queue; True would discard them.
    if (watching_) XSync(watchedDisplay, False);
}

void XWindowWatch::Stop() {
    if (!watching_) return;
    watchedDisplay = nullptr;
    XSetErrorHandler(previousHandler);
    previousHandler = nullptr;
    watchedWindow = 0;
    watching_ = false;
}

bool XWindowWatch::Gone() const {
    return watching_ && windowGone.load();
}

void XWindowWatch::NoteEvent(const SDL_Event& event) {
    if (!watching_ || event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return;
    }
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow.load()) {
        windowGone = true;
    }
}

#else

void XWindowWatch::Watch(SDL_Window*) {}
void XWindowWatch::PrepareForDestroy() {}
void XWindowWatch::Settle() {}
void XWindowWatch::Stop() {}
bool XWindowWatch::Gone() const {
    return false;
}
void XWindowWatch::NoteEvent(const SDL_Event&) {}

#endif

}  // namespace corvane::platform
