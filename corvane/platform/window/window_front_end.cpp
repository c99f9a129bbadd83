#include "corvane/platform/window/window_front_end.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/music_player.h"
#include "corvane/platform/picture_png.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/program_end.h"
#include "corvane/platform/system_clock.h"
#include "corvane/platform/text_rows.h"
#include "corvane/platform/window/full_screen_check.h"
#include "corvane/platform/window/open_window.h"
#include "corvane/platform/window/screenshot_name.h"
#include "corvane/platform/window/sdl_key_map.h"

namespace corvane::platform {
namespace {

constexpr int kFrameMargin = 16;  // border frame around the picture at factor 1
constexpr double kLongestFrameInterval = 0.020;
constexpr double kEventCheckInterval = 0.001;
// A sleep with nothing to show looks at the picture this often at least.
constexpr double kLongestSleepSlice = 0.25;
// How long a window manager may take to make the window full screen.
constexpr int kFullScreenWaitMs = 500;

// The largest whole factor at which the text picture and its frame fit the display.
int FittingFactor() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0) return 1;
    int byWidth = (usable.w * 9 / 10) / (kTextWidth + 2 * kFrameMargin);
    int byHeight = (usable.h * 9 / 10) / (kTextWidth * 3 / 4 + 2 * kFrameMargin);
    return std::max(1, std::min(byWidth, byHeight));
}

// SDL falls back to its invisible drivers when no display answers; those count as a
// display only when asked for by name (as the tests do).
bool RealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    bool invisible = driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
                     std::strcmp(driver, "dummy") == 0;
    return !invisible || (requested != nullptr && std::strcmp(requested, driver) == 0);
}

double FrameInterval(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) {
        return std::min(1.0 / mode.refresh_rate, kLongestFrameInterval);
    }
    return 1.0 / 60.0;
}

// The part of the picture that differs from what is shown, in picture pixels; empty (w 0)
// when nothing does.
SDL_Rect ChangedArea(const DisplayPicture& now, const DisplayPicture& shown) {
    int top = -1, bottom = -1, left = now.width, right = -1;
    for (int y = 0; y < now.height; ++y) {
        const uint32_t* a = now.pixels.data() + static_cast<size_t>(y) * now.width;
        const uint32_t* b = shown.pixels.data() + static_cast<size_t>(y) * now.width;
        if (std::memcmp(a, b, sizeof(uint32_t) * now.width) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int x0 = 0, x1 = now.width - 1;
        while (a[x0] == b[x0]) ++x0;
        while (a[x1] == b[x1]) --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    if (top < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

std::unique_ptr<FrontEnd> OpenWindowFrontEnd(std::string* error) {
    return WindowFrontEnd::Open(WindowOptions{}, error);
}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(const WindowOptions& options,
                                                     std::string* error) {
    std::unique_ptr<WindowFrontEnd> front(new WindowFrontEnd(options));
    if (!front->Create(error)) return nullptr;
    return front;
}

bool WindowFrontEnd::Create(std::string* error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        *error = "no display is reachable (DISPLAY is not set)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("no display is reachable: ") + SDL_GetError();
        return false;
    }
    if (!RealDisplay()) {
        *error = "no display is reachable";
        return false;
    }
    if (!MakeWindow(error)) return false;
    try {
        rom_ = CharacterRom::Shared();
    } catch (const std::exception& failure) {
        *error = failure.what();
        return false;
    }
    if (options_.sound) OpenSound();
    return true;
}

// The picture is scaled here and handed to the window system as pixels; only the parts
// that changed are sent again. X11 does that with its own shared-memory frame buffer (SDL
// would otherwise go through an OpenGL texture and redraw the whole window each time).
bool WindowFrontEnd::MakeWindow(std::string* error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    int factor = options_.initialFactor > 0 ? options_.initialFactor : FittingFactor();
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow("corvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               factor * (kTextWidth + 2 * kFrameMargin),
                               factor * (kTextWidth * 3 / 4 + 2 * kFrameMargin), flags);
    if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
        *error = std::string("no window opens: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kSmallestWindowW, kSmallestWindowH);
    SDL_StopTextInput();
    Pacer().SetInterval(FrameInterval(window_));
    return true;
}

void WindowFrontEnd::OpenSound() {
    std::string why;
    if (!sound_.Open(&why)) {
        std::fprintf(stderr, "corvane: no sound device (%s); tones are silent\n", why.c_str());
    }
}

WindowFrontEnd::~WindowFrontEnd() {
    sound_.Close();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowFrontEnd::PumpKeys(KeyBuffer& keys) {
    if (Model() != nullptr) NoteGraphicsChanges();
    bool idle = !KeysPending() && !Pacer().TakeChangedSincePoll();
    double now = Seconds();
    SDL_Event event;
    idlePolls_ = idle ? idlePolls_ + 1 : 0;
    if (idle) {
        // Nothing to do and nothing changed: wait for input rather than spin. The wait
        // ends as soon as input arrives, so keys are not delayed by it.
        if (SDL_WaitEventTimeout(&event, IdleWaitMs())) HandleEvents(&event);
        lastEventCheck_ = now;
    } else if (now - lastEventCheck_ >= kEventCheckInterval) {
        // Asking the display for events costs a round trip: a program that draws and polls
        // the keyboard thousands of times a second is answered from what arrived so far.
        HandleEvents(nullptr);
        lastEventCheck_ = now;
    }
    DeliverKeys(keys);
    PresentIfDue();
}

int WindowFrontEnd::IdleWaitMs() {
    int waitMs =
        IdlePollWaitMs(idlePolls_, clockRead_, LocalWallSeconds(), picture_->blinks, Seconds());
    clockRead_ = false;
    return waitMs;
}

void WindowFrontEnd::HandleEvents(const SDL_Event* first) {
    if (first != nullptr) HandleEvent(*first);
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void WindowFrontEnd::WaitForInput(int milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) HandleEvents(&event);
}

// While the program sleeps its picture stays as it is: the sleep wakes for a frame that is
// due, for the next blink phase of a picture that blinks, and for input.
double WindowFrontEnd::SleepSlice() {
    if (Pacer().Dirty()) return Pacer().Interval();
    if (picture_->blinks) return UntilNextBlinkPhase(Seconds()) + 0.001;
    return kLongestSleepSlice;
}

// The model asks before it blocks; a picture already on the screen is left alone.
void WindowFrontEnd::Present() {
    if (Model() == nullptr) return;
    NoteGraphicsChanges();
    double now = Seconds();
    bool blinkMoved = picture_->blinks && !(BlinkPhaseAt(now) == shownPhase_);
    if (Pacer().Dirty() || blinkMoved) Draw(now);
}

void WindowFrontEnd::ToneQueued(const Tone& tone) {
    sound_.Queue(Seconds(), tone.start, tone.frequency, tone.duration);
}

void WindowFrontEnd::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closedByUser_ = true;
            throw ProgramEnd{0};
        case SDL_KEYDOWN:
            HandleKeyDown(event.key);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                redrawAll_ = true;
                Pacer().Changed();
            }
            break;
        default:
            break;
    }
}

void WindowFrontEnd::HandleKeyDown(const SDL_KeyboardEvent& key) {
    SDL_Scancode code = key.keysym.scancode;
    PcModifiers mods = PcModifiersFromSdl(key.keysym.mod);
    if (mods.alt && !key.repeat && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) {
        ToggleFullScreen();
        return;
    }
    if (code == SDL_SCANCODE_PRINTSCREEN || (mods.ctrl && code == SDL_SCANCODE_F12)) {
        if (!key.repeat) TakeScreenshot();
        return;
    }
    std::string bytes = PcKeyForSdl(code, mods);
    if (!bytes.empty()) QueueKey(bytes);
}

// Back from full screen the window size is set again: a window manager that does not do
// full screen leaves the window as it was, and SDL would go on drawing for the full-screen
// size, the picture cut and shifted. For the same reason a request that gives no window
// covering the display is taken back at once.
void WindowFrontEnd::ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full && windowedW_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    redrawAll_ = true;
    Pacer().Changed();
    if (full) return;
    for (int waited = 0; !WindowCoversDisplay(window_); waited += 20) {
        if (waited >= kFullScreenWaitMs) {
            LeaveFailedFullScreen();
            return;
        }
        SDL_Delay(20);
        SDL_PumpEvents();
    }
}

void WindowFrontEnd::LeaveFailedFullScreen() {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
    if (!fullScreenRefusalSaid_) {
        std::fprintf(stderr,
                     "corvane: the window system did not make the window full screen (no "
                     "window manager that does it?); staying in the window\n");
        fullScreenRefusalSaid_ = true;
    }
}

void WindowFrontEnd::TakeScreenshot() {
    if (Model() == nullptr) return;
    Draw(Seconds());
    std::string name = NextScreenshotName(static_cast<long long>(std::time(nullptr)));
    if (SaveScreenshot(name)) {
        SDL_Log("screenshot written to %s", name.c_str());
    } else {
        SDL_Log("screenshot %s could not be written", name.c_str());
    }
}

bool WindowFrontEnd::SaveScreenshot(const std::string& path) const {
    return WritePng(*picture_, path);
}

void WindowFrontEnd::PresentIfDue() {
    if (Model() == nullptr) return;
    NoteGraphicsChanges();
    double now = Seconds();
    bool blinkMoved = picture_->blinks && !(BlinkPhaseAt(now) == shownPhase_);
    if (blinkMoved || Pacer().Due(now)) Draw(now);
}

// Programs may keep drawing through a GraphicsScreen reference they took once; the
// screen's version tells whether its pixels moved on since the last frame.
void WindowFrontEnd::NoteGraphicsChanges() {
    uint64_t version = Model()->GraphicsView().Version();
    if (version != graphicsVersion_) PictureChanged();
    graphicsVersion_ = version;
}

void WindowFrontEnd::PresentAt(double seconds) {
    Draw(seconds);
}

// A picture composed since the model last changed is used again: a blinking cursor then
// costs no composing, only the cells that blink are sent again.
void WindowFrontEnd::Draw(double seconds) {
    if (Model() == nullptr) return;
    NoteGraphicsChanges();
    shownPhase_ = BlinkPhaseAt(seconds);
    Composed& composed = composed_[shownPhase_.textOn * 2 + shownPhase_.cursorOn];
    if (composed.generation != generation_) {
        ComposePicture(Model()->TextView(), Model()->GraphicsView(), *rom_, shownPhase_,
                       composed.picture);
        composed.generation = generation_;
    }
    picture_ = &composed.picture;
    ShowPicture();
}

// Shows picture_: scales what changed since the last frame (or everything, after the
// window changed) into the frame and hands that part to the window system.
void WindowFrontEnd::ShowPicture() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || !FrameFitsSurface(surface)) return;
    SDL_Rect area = ScaleChangedPart();
    if (area.w > 0) PushToSurface(surface, area);
    if (capture_) Capture(surface);
    Pacer().Presented(Seconds());
    if (area.w > 0) ++frames_;
}

bool WindowFrontEnd::FrameFitsSurface(SDL_Surface* surface) {
    if (surface->w <= 0 || surface->h <= 0) return false;
    if (surface->w != frameW_ || surface->h != frameH_) {
        frameW_ = surface->w;
        frameH_ = surface->h;
        frame_.assign(static_cast<size_t>(frameW_) * frameH_, 0);
        redrawAll_ = true;
    }
    pictureRect_ = FitPicture(picture_->width, frameW_, frameH_);
    if (!scaler_.ConfiguredFor(picture_->width, picture_->height, pictureRect_.w, pictureRect_.h)) {
        scaler_.Configure(picture_->width, picture_->height, pictureRect_.w, pictureRect_.h);
        redrawAll_ = true;
    }
    if (picture_->border != shown_.border || picture_->width != shown_.width ||
        picture_->height != shown_.height) {
        redrawAll_ = true;
    }
    return true;
}

// Scales the changed part of the picture into frame_ and returns the frame area it covers.
SDL_Rect WindowFrontEnd::ScaleChangedPart() {
    uint32_t* origin =
        frame_.data() + static_cast<size_t>(pictureRect_.y) * frameW_ + pictureRect_.x;
    SDL_Rect area{0, 0, frameW_, frameH_};
    if (redrawAll_) {
        std::fill(frame_.begin(), frame_.end(), picture_->border);
        scaler_.Scale(picture_->pixels.data(), origin, frameW_, 0, 0, pictureRect_.w - 1,
                      pictureRect_.h - 1);
    } else {
        SDL_Rect changed = ChangedArea(*picture_, shown_);
        if (changed.w == 0) return changed;
        int x0, x1, y0, y1;
        DestSpan(scaler_.ColumnTaps(), changed.x, changed.x + changed.w - 1, &x0, &x1);
        DestSpan(scaler_.RowTaps(), changed.y, changed.y + changed.h - 1, &y0, &y1);
        scaler_.Scale(picture_->pixels.data(), origin, frameW_, x0, y0, x1, y1);
        area = SDL_Rect{pictureRect_.x + x0, pictureRect_.y + y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    redrawAll_ = false;
    shown_ = *picture_;
    return area;
}

void WindowFrontEnd::PushToSurface(SDL_Surface* surface, const SDL_Rect& area) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const uint32_t* from = frame_.data() + static_cast<size_t>(area.y) * frameW_ + area.x;
    uint8_t* to = static_cast<uint8_t*>(surface->pixels) +
                  static_cast<size_t>(area.y) * surface->pitch +
                  static_cast<size_t>(area.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, from, frameW_ * 4,
                      surface->format->format, to, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, &area, 1);
}

void WindowFrontEnd::CapturePresentedPixels(bool on) {
    capture_ = on;
    captured_.clear();
    capturedW_ = capturedH_ = 0;
}

// Reads back what the window's surface holds, as the window system was given it.
void WindowFrontEnd::Capture(SDL_Surface* surface) {
    captured_.assign(static_cast<size_t>(surface->w) * surface->h, 0);
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                          surface->pitch, SDL_PIXELFORMAT_ARGB8888, captured_.data(),
                          surface->w * 4) != 0) {
        captured_.clear();
    }
    capturedW_ = captured_.empty() ? 0 : surface->w;
    capturedH_ = captured_.empty() ? 0 : surface->h;
}

// The model is going away: its last picture and text stay for Finish.
void WindowFrontEnd::Detach() {
    TakeLastScreen();
    Forget();
}

void WindowFrontEnd::TakeLastScreen() {
    if (Model() == nullptr) return;
    Draw(Seconds());
    lastRows_ = LastTextRows(*Model());
}

// As on the PC, the last screen (an exit screen, say) stays: in the window until a key or
// the window's closing, for a few seconds at most, and in the terminal corvane was started
// from, as text.
int WindowFrontEnd::Finish(int status) {
    TakeLastScreen();
    if (isatty(STDOUT_FILENO)) {
        for (const std::string& row : lastRows_) std::printf("%s\n", row.c_str());
        std::fflush(stdout);
    }
    if (!closedByUser_ && window_ != nullptr && options_.exitHoldSeconds > 0) HoldLastScreen();
    sound_.Close();
    return status;
}

// Keys typed before the last screen was shown do not count: they were meant for the
// program.
void WindowFrontEnd::HoldLastScreen() {
    SDL_SetWindowTitle(window_, "corvane - ended, any key closes the window");
    redrawAll_ = true;
    ShowPicture();
    Uint32 shownAt = SDL_GetTicks();
    double end = Seconds() + options_.exitHoldSeconds;
    for (double left = options_.exitHoldSeconds; left > 0; left = end - Seconds()) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(left * 1000)))) continue;
        if (event.type == SDL_QUIT) return;
        if (event.type == SDL_KEYDOWN && !event.key.repeat &&
            SDL_TICKS_PASSED(event.key.timestamp, shownAt)) {
            return;
        }
        if (event.type == SDL_WINDOWEVENT) {
            redrawAll_ = true;
            ShowPicture();
        }
    }
}

}  // namespace corvane::platform
