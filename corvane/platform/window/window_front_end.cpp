#include "corvane/platform/window/window_front_end.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/music_player.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/program_end.h"
#include "corvane/platform/window/open_window.h"
#include "corvane/platform/window/screenshot_name.h"
#include "corvane/platform/window/sdl_key_map.h"

namespace corvane::platform {
namespace {

constexpr int kFrameMargin = 16;  // border frame around the picture at factor 1
constexpr double kLongestFrameInterval = 0.020;
constexpr double kEventCheckInterval = 0.001;

// The largest whole factor at which the text picture and its frame fit the display.
int FittingFactor() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0) return 1;
    int byWidth = (usable.w * 9 / 10) / (kTextWidth + 2 * kFrameMargin);
    int byHeight = (usable.h * 9 / 10) / (kTextWidth * 3 / 4 + 2 * kFrameMargin);
    return std::max(1, std::min(byWidth, byHeight));
}

// Idle polls wait a millisecond at first and a little longer once the program has been
// idle for a while, which roughly halves what a waiting menu costs.
int IdleWaitMilliseconds(long idlePolls) {
    return idlePolls < 50 ? 1 : 4;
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
    return WindowFrontEnd::Open(WindowOptions{}, error);
}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(const WindowOptions& options,
                                                     std::string* error) {
    std::unique_ptr<WindowFrontEnd> front(new WindowFrontEnd());
    if (!front->Create(options, error)) return nullptr;
    return front;
}

bool WindowFrontEnd::Create(const WindowOptions& options, std::string* error) {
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
    int factor = options.initialFactor > 0 ? options.initialFactor : FittingFactor();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow("corvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               factor * (kTextWidth + 2 * kFrameMargin),
                               factor * (kTextWidth * 3 / 4 + 2 * kFrameMargin), flags);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        *error = std::string("no window opens: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SDL_StopTextInput();
    Pacer().SetInterval(FrameInterval(window_));
    try {
        rom_ = CharacterRom::Shared();
    } catch (const std::exception& failure) {
        *error = failure.what();
        return false;
    }
    if (options.sound) sound_.Open();
    return true;
}

WindowFrontEnd::~WindowFrontEnd() {
    sound_.Close();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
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
        // Nothing to do and nothing changed: wait briefly for input rather than spin. The
        // wait ends as soon as input arrives, so keys are not delayed by it.
        if (SDL_WaitEventTimeout(&event, IdleWaitMilliseconds(idlePolls_))) HandleEvents(&event);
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

void WindowFrontEnd::HandleEvents(const SDL_Event* first) {
    if (first != nullptr) HandleEvent(*first);
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void WindowFrontEnd::WaitForInput(int milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) HandleEvents(&event);
}

// The model asks before it blocks; a picture already on the screen is left alone.
void WindowFrontEnd::Present() {
    if (Model() == nullptr) return;
    NoteGraphicsChanges();
    double now = Seconds();
    bool blinkMoved = picture_.blinks && !(BlinkPhaseAt(now) == shownPhase_);
    if (Pacer().Dirty() || blinkMoved) Draw(now);
}

void WindowFrontEnd::ToneQueued(const Tone& tone) {
    sound_.Queue(Seconds(), tone.start, tone.frequency, tone.duration);
}

int WindowFrontEnd::Finish(int status) {
    sound_.Close();
    return status;
}

void WindowFrontEnd::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            throw ProgramEnd{0};
        case SDL_KEYDOWN:
            HandleKeyDown(event.key);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED) {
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
// size, the picture cut and shifted.
void WindowFrontEnd::ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full && windowedW_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    Pacer().Changed();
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
    return WritePng(picture_, path);
}

void WindowFrontEnd::PresentIfDue() {
    if (Model() == nullptr) return;
    NoteGraphicsChanges();
    double now = Seconds();
    bool blinkMoved = picture_.blinks && !(BlinkPhaseAt(now) == shownPhase_);
    if (blinkMoved || Pacer().Due(now)) Draw(now);
}

// Programs may keep drawing through a GraphicsScreen reference they took once; the
// screen's version tells whether its pixels moved on since the last frame.
void WindowFrontEnd::NoteGraphicsChanges() {
    uint64_t version = Model()->GraphicsView().Version();
    if (version != graphicsVersion_) Pacer().Changed();
    graphicsVersion_ = version;
}

void WindowFrontEnd::PresentAt(double seconds) {
    Draw(seconds);
}

void WindowFrontEnd::Draw(double seconds) {
    if (Model() == nullptr) return;
    shownPhase_ = BlinkPhaseAt(seconds);
    ComposePicture(Model()->TextView(), Model()->GraphicsView(), *rom_, shownPhase_, picture_);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (outW <= 0 || outH <= 0) return;
    if (texture_ == nullptr || outW != textureW_ || outH != textureH_) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, outW, outH);
        textureW_ = outW;
        textureH_ = outH;
        if (texture_ == nullptr) return;
    }
    frame_.assign(static_cast<size_t>(outW) * outH, picture_.border);
    pictureRect_ = FitPicture(picture_.width, outW, outH);
    ScalePixels(picture_.pixels.data(), picture_.width, picture_.height,
                frame_.data() + static_cast<size_t>(pictureRect_.y) * outW + pictureRect_.x, outW,
                pictureRect_.w, pictureRect_.h);
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), outW * 4);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    if (capture_) Capture(outW, outH);
    SDL_RenderPresent(renderer_);
    Pacer().Presented(Seconds());
    ++frames_;
}

void WindowFrontEnd::CapturePresentedPixels(bool on) {
    capture_ = on;
    captured_.clear();
    capturedW_ = capturedH_ = 0;
}

// Reads the frame back before it is presented: after presenting, the back buffer of an
// accelerated renderer is undefined.
void WindowFrontEnd::Capture(int width, int height) {
    captured_.assign(static_cast<size_t>(width) * height, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, captured_.data(),
                             width * 4) != 0) {
        captured_.clear();
        width = height = 0;
    }
    capturedW_ = width;
    capturedH_ = height;
}

}  // namespace corvane::platform
