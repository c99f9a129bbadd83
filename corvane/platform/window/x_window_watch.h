// Notices when the window is destroyed from outside (by another X client, such as xdotool's
// windowclose): X then answers later requests on it with BadWindow or BadDrawable errors,
// which Xlib's default handler turns into the end of the process. While the watch runs,
// those errors about the watched window are taken as news that it has gone.
#pragma once

#include <SDL2/SDL.h>

namespace corvane::platform {

class XWindowWatch {
  public:
    XWindowWatch() = default;
    ~XWindowWatch() { Stop(); }
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;

    // Starts watching `window` (on X11; on other window systems the watch does nothing).
    // One watch at a time.
    void Watch(SDL_Window* window);
    // Before SDL destroys a window that has gone: SDL first hides a window it thinks shown
    // and waits for the server's word that it is unmapped, which never comes for a window
    // that no longer exists; that word is put in the queue for it.
    void PrepareForDestroy();
    // Waits until the X server has answered every request sent so far, so that the errors
    // they bring (destroying a window that has gone, say) come while the watch runs.
    void Settle();
    // Ends the watch; errors go to the handler that was in place before.
    void Stop();

    // Whether the window has gone: its destruction was reported (through the event, see
    // NoteEvent) or a request on it failed for want of it.
    bool Gone() const;
    // Looks at an event of SDL's window-system events (SDL_SYSWMEVENT, enabled by Watch)
    // for the window's destruction.
    void NoteEvent(const SDL_Event& event);

  private:
    bool watching_ = false;
};

}  // namespace corvane::platform
