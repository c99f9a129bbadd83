// The loudspeaker of the window front end: an SDL audio device fed from a SquareWave, with
// each queued tone placed on the program's time line (silence up to its start when nothing
// is sounding, directly behind the tone before it otherwise).
#pragma once

#include <SDL2/SDL_audio.h>

#include <memory>
#include <string>

#include "corvane/platform/window/square_wave.h"

namespace corvane::platform {

class WindowSound {
  public:
    WindowSound() = default;
    ~WindowSound();
    WindowSound(const WindowSound&) = delete;
    WindowSound& operator=(const WindowSound&) = delete;

    // Opens the default sound device quietly; false (and silence) when there is none, with
    // the reason in `why`.
    bool Open(std::string* why);
    void Close();
    bool IsOpen() const { return device_ != 0; }

    // A tone of `frequency` Hz from `start` for `duration` seconds, on the same time line
    // as `now`.
    void Queue(double now, double start, double frequency, double duration);

    // Drops the tones not yet playing at `now`; the one playing plays to its end.
    void DropQueued(double now);

  private:
    static constexpr int kSampleRate = 44100;

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<SquareWave> wave_;
    double lastEnd_ = 0.0;  // end of the last queued tone on the program's time line
};

}  // namespace corvane::platform
