// The window front end: shows the model in an SDL window (4:3, as large as fits or by whole
// factors, border colour around it, Alt+Enter full screen), turns key presses into PC key codes,
// plays the tone queue as a square wave through SDL audio, writes screenshots (Ctrl+F12 or Print
// Screen), and keeps the last screen shown for a moment after the program ends.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "corvane/platform/display_picture.h"
#include "corvane/platform/front_end.h"
#include "corvane/platform/real_time.h"
#include "corvane/platform/window/picture_fit.h"
#include "corvane/platform/window/picture_scaler.h"
#include "corvane/platform/window/window_sound.h"
#include "corvane/platform/window/x_input_wait.h"
#include "corvane/platform/window/x_window_watch.h"

namespace corvane::platform {

class Platform;
class CharacterRom;

struct WindowOptions {
    bool sound = true;      // open the sound device (a failure to open it is not fatal)
    bool hidden = false;    // tests: do not show the window
    int initialFactor = 0;  // 0: the largest whole factor fitting the display
    ScaleRule scale = ScaleRule::kFit;
    double exitHoldSeconds = 4;  // the last screen stays this long unless a key comes first
};

// The smallest window: the text picture at 720x540, so that letters are never shrunk.
constexpr int kSmallestWindowW = 720;
constexpr int kSmallestWindowH = 540;

class WindowFrontEnd : public RealTimeFrontEnd {
  public:
    // Opens the window; returns null and sets `error` when no display is reachable or no
    // window opens.
    static std::unique_ptr<WindowFrontEnd> Open(const WindowOptions& options, std::string* error);
    ~WindowFrontEnd() override;

    void Detach() override;
    void PumpKeys(KeyBuffer& keys) override;
    void ToneQueued(const Tone& tone) override;
    void DropQueuedTones() override;
    int Finish(int status) override;
    // Programs started from the window's command interpreter have no terminal to use.
    bool ProgramsSeeNoTerminal() const override { return true; }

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
    explicit WindowFrontEnd(const WindowOptions& options)
        : RealTimeFrontEnd(1.0 / 60.0), options_(options) {}
    bool Create(std::string* error);
    bool MakeWindow(std::string* error);
    void OpenSound();
    void HandleEvent(const SDL_Event& event);
    void HandleEvents(const SDL_Event* first);
    void HandleKeyDown(const SDL_KeyboardEvent& key);
    void WaitForInput(int milliseconds) override;
    double SleepSlice() override;
    bool MustRedraw(double seconds) const override;
    void Draw(double seconds) override;
    void ShowPicture();
    bool FrameFitsSurface(SDL_Surface* surface);
    std::vector<SDL_Rect> ScaleChangedParts();
    SDL_Rect ScaleRegion(const PixelRect& region);
    void ConvertToSurface(SDL_Surface* surface, const std::vector<SDL_Rect>& areas);
    void KeepMinimumSize();
    void EndIfWindowGone();
    void ToggleFullScreen();
    void LeaveFailedFullScreen();
    void TakeScreenshot();
    void Capture(SDL_Surface* surface);
    void TakeLastScreen();
    void HoldLastScreen();

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    int windowedW_ = 0;  // the window's size before it went full screen
    int windowedH_ = 0;
    bool fullScreenRefusalSaid_ = false;
    WindowSound sound_;

    std::shared_ptr<const CharacterRom> rom_;
    BlinkPhase shownPhase_;
    // The picture in each blink phase, as composed at a generation of the model's changes.
    struct Composed {
        DisplayPicture picture;
        uint64_t generation = 0;
    };
    Composed composed_[4];
    DisplayPicture* picture_ = &composed_[0].picture;  // the picture last composed
    DisplayPicture shown_;                             // the picture the window shows
    std::vector<uint32_t> frame_;  // the whole window, 0xFFRRGGBB, for surfaces of other layouts
    int frameW_ = 0;
    int frameH_ = 0;
    uint32_t* canvas_ = nullptr;  // where the picture is scaled to: the surface or frame_
    int canvasPitch_ = 0;         // pixels from one row of the canvas to the next
    bool redrawAll_ = true;       // the window needs the whole frame again
    PictureScaler scaler_;
    PixelRect pictureRect_;
    double lastEventCheck_ = -1.0;
    long frames_ = 0;
    bool closedByUser_ = false;
    XWindowWatch watch_;
    XInputWait inputWait_;
    bool onX11_ = false;                 // inputWait_ serves
    std::vector<std::string> lastRows_;  // the last text screen, for a terminal
    bool capture_ = false;
    std::vector<uint32_t> captured_;
    int capturedW_ = 0;
    int capturedH_ = 0;
};

}  // namespace corvane::platform
