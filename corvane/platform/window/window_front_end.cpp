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
#include "corvane/platform/window/picture_changes.h"
#include "corvane/platform/window/screenshot_name.h"
#include "corvane/platform/window/sdl_key_map.h"

namespace corvane::platform {
namespace {

constexpr int kFrameMargin = 16;  // border frame around the picture at factor 1
constexpr double kLongestFrameInterval = 0.020;
constexpr double kEventCheckInterval = 0.001;
// How long a window manager may take to make the window full screen.
constexpr int kFullScreenWaitMs = 500;

// The largest whole factor at which the text picture and a frame of `margin` around it fit
// the display.
int FittingFactor(int margin) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0) return 1;
    int byWidth = (usable.w * 9 / 10) / (kTextWidth + 2 * margin);
    int byHeight = (usable.h * 9 / 10) / (kTextWidth * 3 / 4 + 2 * margin);
    return std::max(1, std::min(byWidth, byHeight));
}

// SDL's own log lines (and those of the libraries it reports for) in corvane's form.
void LogAsCorvane(void*, int, SDL_LogPriority, const char* message) {
    std::fprintf(stderr, "corvane: %s\n", message);
}

// The scale rule CORVANE_SCALE names: "fit" (also when unset) or "whole".
ScaleRule ScaleRuleFromEnvironment() {
    ScaleRule rule = ScaleRule::kFit;
    const char* name = std::getenv("CORVANE_SCALE");
    if (name != nullptr && *name != '\0' && !ParseScaleRule(name, &rule)) {
        std::fprintf(stderr, "corvane: CORVANE_SCALE=%s is neither fit nor whole; fitting\n", name);
    }
    return rule;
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

}  // namespace

std::unique_ptr<FrontEnd> OpenWindowFrontEnd(std::string* error) {
    WindowOptions options;
    options.scale = ScaleRuleFromEnvironment();
    return WindowFrontEnd::Open(options, error);
}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(const WindowOptions& options,
                                                     std::string* error) {
    std::unique_ptr<WindowFrontEnd> front(new WindowFrontEnd(options));
    if (!front->Create(error)) return nullptr;
    return front;
}

bool WindowFrontEnd::Create(std::string* error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_LogSetOutputFunction(LogAsCorvane, nullptr);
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
    // Scaled to fit, the window opens at a whole factor of the text picture, which then
    // fills it exactly; by whole factors it has the border frame around the picture.
    int margin = options_.scale == ScaleRule::kFit ? 0 : kFrameMargin;
    int factor = options_.initialFactor > 0 ? options_.initialFactor : FittingFactor(margin);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow("corvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               factor * (kTextWidth + 2 * margin),
                               factor * (kTextWidth * 3 / 4 + 2 * margin), flags);
    if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
        *error = std::string("no window opens: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kSmallestWindowW, kSmallestWindowH);
    watch_.Watch(window_);
    onX11_ = inputWait_.Attach(window_);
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
    watch_.PrepareForDestroy();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    watch_.Settle();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    watch_.Stop();
}

void WindowFrontEnd::PumpKeys(KeyBuffer& keys) {
    EndIfWindowGone();
    if (Model() != nullptr) NoteGraphicsChanges();
    // Nothing to do and nothing changed: wait for input rather than spin. The wait ends as
    // soon as input arrives, so keys are not delayed by it.
    int waitMs = PollFindsNothing() ? IdleWaitMs(picture_->blinks) : 0;
    double now = Seconds();
    if (waitMs > 0) {
        WaitForInput(waitMs);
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

// One look at the window system for what arrived, then the events taken one by one.
void WindowFrontEnd::HandleEvents(const SDL_Event* first) {
    if (first != nullptr) HandleEvent(*first);
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        HandleEvent(event);
    }
    EndIfWindowGone();
}

// A window destroyed by another program ends corvane as closing it does.
void WindowFrontEnd::EndIfWindowGone() {
    if (!watch_.Gone()) return;
    closedByUser_ = true;
    throw ProgramEnd{0};
}

void WindowFrontEnd::WaitForInput(int milliseconds) {
    if (onX11_) {
        if (inputWait_.Wait(milliseconds)) HandleEvents(nullptr);
        return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) HandleEvents(&event);
}

double WindowFrontEnd::SleepSlice() {
    return ComposedPictureSleepSlice(picture_->blinks);
}

bool WindowFrontEnd::MustRedraw(double seconds) const {
    return BlinkPhaseMoved(picture_->blinks, shownPhase_, seconds);
}

void WindowFrontEnd::ToneQueued(const Tone& tone) {
    sound_.Queue(Seconds(), tone.start, tone.frequency, tone.duration);
}

void WindowFrontEnd::DropQueuedTones() {
    sound_.DropQueued(Seconds());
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
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) KeepMinimumSize();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                redrawAll_ = true;
                Pacer().Changed();
            }
            break;
        case SDL_SYSWMEVENT:
            watch_.NoteEvent(event);
            break;
        default:
            break;
    }
}

// A window manager keeps the window at its minimum size; without one the window can be made
// smaller from outside (by another program), and it is brought back to that size here.
void WindowFrontEnd::KeepMinimumSize() {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w >= kSmallestWindowW && h >= kSmallestWindowH) return;
    SDL_SetWindowSize(window_, std::max(w, kSmallestWindowW), std::max(h, kSmallestWindowH));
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
        std::fprintf(stderr, "corvane: screenshot written to %s\n", name.c_str());
    } else {
        std::fprintf(stderr, "corvane: screenshot %s could not be written\n", name.c_str());
    }
}

bool WindowFrontEnd::SaveScreenshot(const std::string& path) const {
    return WritePng(*picture_, path);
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
    if (composed.generation != Generation()) {
        ComposePicture(Model()->TextView(), Model()->GraphicsView(), *rom_, shownPhase_,
                       composed.picture);
        composed.generation = Generation();
    }
    picture_ = &composed.picture;
    ShowPicture();
}

// Shows picture_: scales what changed since the last frame (or everything, after the
// window changed) into the frame and hands that part to the window system.
void WindowFrontEnd::ShowPicture() {
    if (watch_.Gone()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || !FrameFitsSurface(surface)) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // A surface of 32-bit pixels laid out as the picture's (X11's usual one) is scaled into
    // directly; any other gets the frame converted.
    bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0x00FF0000u &&
                  surface->format->Gmask == 0x0000FF00u && surface->format->Bmask == 0x000000FFu &&
                  surface->pitch % 4 == 0;
    canvas_ = direct ? static_cast<uint32_t*>(surface->pixels) : frame_.data();
    canvasPitch_ = direct ? surface->pitch / 4 : frameW_;
    std::vector<SDL_Rect> areas = ScaleChangedParts();
    if (!direct) ConvertToSurface(surface, areas);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!areas.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
        ++frames_;
    }
    if (capture_) Capture(surface);
    Pacer().Presented(Seconds());
}

bool WindowFrontEnd::FrameFitsSurface(SDL_Surface* surface) {
    if (surface->w <= 0 || surface->h <= 0) return false;
    if (surface->w != frameW_ || surface->h != frameH_) {
        frameW_ = surface->w;
        frameH_ = surface->h;
        frame_.assign(static_cast<size_t>(frameW_) * frameH_, 0);
        redrawAll_ = true;
    }
    pictureRect_ = FitPicture(picture_->width, frameW_, frameH_, options_.scale);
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

// Scales the parts of the picture that changed onto the canvas (all of it after the window
// changed) and returns the window areas they cover.
std::vector<SDL_Rect> WindowFrontEnd::ScaleChangedParts() {
    std::vector<SDL_Rect> areas;
    if (redrawAll_) {
        for (int y = 0; y < frameH_; ++y) {
            std::fill_n(canvas_ + static_cast<size_t>(y) * canvasPitch_, frameW_, picture_->border);
        }
        ScaleRegion(PixelRect{0, 0, picture_->width, picture_->height});
        areas.push_back(SDL_Rect{0, 0, frameW_, frameH_});
        shown_ = *picture_;
    } else {
        std::vector<PixelRect> changed = ChangedRegions(*picture_, shown_);
        for (const PixelRect& region : changed) {
            SDL_Rect area = ScaleRegion(region);
            if (area.w > 0) areas.push_back(area);
        }
        CopyRegions(*picture_, changed, shown_);
    }
    redrawAll_ = false;
    return areas;
}

// Scales the window pixels that show anything of `region` (picture pixels) onto the canvas,
// as far as they lie within the window, and returns the area they cover (w 0: none).
SDL_Rect WindowFrontEnd::ScaleRegion(const PixelRect& region) {
    int x0, x1, y0, y1;
    DestSpan(scaler_.ColumnTaps(), region.x, region.x + region.w - 1, &x0, &x1);
    DestSpan(scaler_.RowTaps(), region.y, region.y + region.h - 1, &y0, &y1);
    x0 = std::max(x0, -pictureRect_.x);
    y0 = std::max(y0, -pictureRect_.y);
    x1 = std::min(x1, frameW_ - pictureRect_.x - 1);
    y1 = std::min(y1, frameH_ - pictureRect_.y - 1);
    if (x0 > x1 || y0 > y1) return SDL_Rect{0, 0, 0, 0};
    SDL_Rect area{pictureRect_.x + x0, pictureRect_.y + y0, x1 - x0 + 1, y1 - y0 + 1};
    uint32_t* at = canvas_ + static_cast<size_t>(area.y) * canvasPitch_ + area.x;
    scaler_.Scale(picture_->pixels.data(), at, canvasPitch_, x0, y0, x1, y1);
    return area;
}

void WindowFrontEnd::ConvertToSurface(SDL_Surface* surface, const std::vector<SDL_Rect>& areas) {
    for (const SDL_Rect& area : areas) {
        const uint32_t* from = frame_.data() + static_cast<size_t>(area.y) * frameW_ + area.x;
        uint8_t* to = static_cast<uint8_t*>(surface->pixels) +
                      static_cast<size_t>(area.y) * surface->pitch +
                      static_cast<size_t>(area.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, from, frameW_ * 4,
                          surface->format->format, to, surface->pitch);
    }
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
