// The window front end: shows the model in an SDL window (4:3, whole-factor scaling, border
// frame, Alt+Enter full screen), turns key presses into PC key codes, plays the tone queue
// as a square wave through SDL audio, and writes screenshots (Ctrl+F12 or Print Screen).
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "corvane/platform/display_picture.h"
#include "corvane/platform/front_end.h"
#include "corvane/platform/real_time.h"
#include "corvane/platform/window/picture_fit.h"
#include "corvane/platform/window/window_sound.h"

namespace corvane::platform {

class Platform;
class CharacterRom;

struct WindowOptions {
    bool sound = true;      // open the sound device (a failure to open it is not fatal)
    bool hidden = false;    // tests: do not show the window
    int initialFactor = 0;  // 0: the largest whole factor fitting the display
};

class WindowFrontEnd : public RealTimeFrontEnd {
  public:
    // Opens the window; returns null and sets `error` when no display is reachable or no
    // window opens.
    static std::unique_ptr<WindowFrontEnd> Open(const WindowOptions& options, std::string* error);
    ~WindowFrontEnd() override;

    void PumpKeys(KeyBuffer& keys) override;
    void Present() override;
    void ToneQueued(const Tone& tone) override;
    int Finish(int status) override;

    // For tests and the benchmark: with capturing on, each frame's pixels (0xFFRRGGBB) are
    // read back as they are presented; the picture's place in the window; frames presented.
    void CapturePresentedPixels(bool on);
    const std::vector<uint32_t>& CapturedPixels() const { return captured_; }
    int CapturedWidth() const { return capturedW_; }
    int CapturedHeight() const { return capturedH_; }
    PixelRect PictureRect() const { return pictureRect_; }
    long FramesPresented() const { return frames_; }
    // Shows the picture as at `seconds` (blink phases included) regardless of pacing.
    void PresentAt(double seconds);
    // Whether a sound device is playing the tone queue.
    bool SoundOpen() const { return sound_.IsOpen(); }
    // Writes the current picture to `path` as PNG; false on failure.
    bool SaveScreenshot(const std::string& path) const;

  private:
    WindowFrontEnd() : RealTimeFrontEnd(1.0 / 60.0) {}
    bool Create(const WindowOptions& options, std::string* error);
    void HandleEvent(const SDL_Event& event);
    void HandleEvents(const SDL_Event* first);
    void HandleKeyDown(const SDL_KeyboardEvent& key);
    void PresentIfDue() override;
    void WaitForInput(int milliseconds) override;
    void NoteGraphicsChanges();
    void Draw(double seconds);
    void ToggleFullScreen();
    void TakeScreenshot();
    void Capture(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int windowedW_ = 0;  // the window's size before it went full screen
    int windowedH_ = 0;
    int textureW_ = 0;
    int textureH_ = 0;
    WindowSound sound_;

    uint64_t graphicsVersion_ = 0;
    std::shared_ptr<const CharacterRom> rom_;
    BlinkPhase shownPhase_;
    DisplayPicture picture_;
    std::vector<uint32_t> frame_;
    PixelRect pictureRect_;
    double lastEventCheck_ = -1.0;
    long idlePolls_ = 0;  // polls in a row that found nothing to do
    long frames_ = 0;
    bool capture_ = false;
    std::vector<uint32_t> captured_;
    int capturedW_ = 0;
    int capturedH_ = 0;
};

}  // namespace corvane::platform
