#include "corvane/platform/window/window_sound.h"

#include <SDL2/SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace corvane::platform {
namespace {

// Sound libraries tried on the way to a device (ALSA with no sound card, for one) print
// their own errors on standard error; while the device is opened they go nowhere, and the
// caller says in one line what came of it.
class QuietStandardError {
  public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int nowhere = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;
};

void FillFromWave(void* user, Uint8* stream, int bytes) {
    static_cast<SquareWave*>(user)->Fill(reinterpret_cast<int16_t*>(stream),
                                         bytes / static_cast<int>(sizeof(int16_t)));
}

}  // namespace

WindowSound::~WindowSound() {
    Close();
}

bool WindowSound::Open(std::string* why) {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *why = SDL_GetError();
        return false;
    }
    wave_ = std::make_unique<SquareWave>(kSampleRate);
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // 46 ms a buffer: the sound thread wakes 21 times a second, a quarter of what 512
    // samples cost an idle program, and tones start at most that much late.
    want.samples = 2048;
    want.callback = FillFromWave;
    want.userdata = wave_.get();
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        *why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void WindowSound::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void WindowSound::Queue(double now, double start, double frequency, double duration) {
    if (device_ == 0) return;
    double from = wave_->QueuedSamples() == 0 ? now : lastEnd_;
    double gap = start - from;
    if (gap > 0) wave_->Queue(0.0, gap);
    wave_->Queue(frequency, duration);
    lastEnd_ = std::max(start, from) + duration;
}

void WindowSound::DropQueued(double now) {
    if (device_ == 0) return;
    wave_->DropBehindCurrent();
    lastEnd_ = now + static_cast<double>(wave_->QueuedSamples()) / kSampleRate;
}

}  // namespace corvane::platform
