#include "corvane/platform/window/window_sound.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace corvane::platform {
namespace {

void FillFromWave(void* user, Uint8* stream, int bytes) {
    static_cast<SquareWave*>(user)->Fill(reinterpret_cast<int16_t*>(stream),
                                         bytes / static_cast<int>(sizeof(int16_t)));
}

}  // namespace

WindowSound::~WindowSound() {
    Close();
}

bool WindowSound::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    wave_ = std::make_unique<SquareWave>(kSampleRate);
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = FillFromWave;
    want.userdata = wave_.get();
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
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

}  // namespace corvane::platform
