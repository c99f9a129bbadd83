// The web page's front end: shows the model on the page's canvas (4:3, as the window does),
// turns the page's key presses into PC key codes, plays the tone queue as a square wave
// through the page's Web Audio, and gives the browser its turn whenever the model waits
// (the module is built with Asyncify, so a wait returns to the browser's event loop).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "corvane/platform/display_picture.h"
#include "corvane/platform/real_time.h"
#include "corvane/platform/window/picture_fit.h"

namespace corvane::platform {
class CharacterRom;
}  // namespace corvane::platform

namespace corvane::platform::web {

class WebFrontEnd : public RealTimeFrontEnd {
  public:
    // Fits the picture by the rule the page's address names (?scale=whole for whole
    // factors; the largest 4:3 place otherwise).
    WebFrontEnd();

    void Detach() override;
    void PumpKeys(KeyBuffer& keys) override;
    void ToneQueued(const Tone& tone) override;
    void DropQueuedTones() override;
    int Finish(int status) override;

  private:
    void WaitForInput(int milliseconds) override;
    double SleepSlice() override;
    bool MustRedraw(double seconds) const override;
    void Draw(double seconds) override;
    void TakePageInput();
    void GiveTurn(int milliseconds);
    void Show();

    std::shared_ptr<const CharacterRom> rom_;
    ScaleRule scale_ = ScaleRule::kFit;
    uint64_t composedGeneration_ = 0;  // the generation picture_ was composed at
    BlinkPhase composedPhase_;
    DisplayPicture picture_;
    std::vector<uint32_t> shownPixels_;  // what the canvas shows
    uint32_t shownBorder_ = 0;
    std::vector<uint8_t> rgba_;  // picture_ in the canvas's byte order
    bool relayout_ = true;       // the page changed its size since the last picture
    double lastTurn_ = 0.0;      // when the browser last had its turn
    // Start and end of each tone placed on the page that has not ended yet, on the
    // program's time line, in order.
    std::deque<std::pair<double, double>> placedTones_;
};

}  // namespace corvane::platform::web
