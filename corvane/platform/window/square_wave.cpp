#include "corvane/platform/window/square_wave.h"

#include <cmath>

namespace corvane {

SquareWave::SquareWave(int sample_rate, int16_t amplitude)
    : sample_rate_(sample_rate), amplitude_(amplitude) {}

bool SquareWave::IsAudible(double frequency_hz) {
    return frequency_hz >= 20.0 && frequency_hz <= 20000.0;
}

void SquareWave::Queue(double frequency_hz, double seconds) {
    if (!(seconds > 0.0)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    double exact = seconds * sample_rate_ + carry_;
    int64_t samples = static_cast<int64_t>(std::floor(exact));
    carry_ = exact - static_cast<double>(samples);
    if (samples > 0) tones_.push_back({frequency_hz, samples});
}

void SquareWave::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    tones_.clear();
    carry_ = 0.0;
}

void SquareWave::Fill(int16_t* out, int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    int written = 0;
    while (written < count && !tones_.empty()) {
        Tone& tone = tones_.front();
        bool audible = IsAudible(tone.frequency_hz);
        double step = tone.frequency_hz / sample_rate_;
        while (written < count && tone.samples > 0) {
            int16_t value = 0;
            if (audible) {
                value = phase_ < 0.5 ? amplitude_ : static_cast<int16_t>(-amplitude_);
                phase_ += step;
                phase_ -= std::floor(phase_);
            }
            out[written++] = value;
            --tone.samples;
        }
        if (tone.samples == 0) tones_.pop_front();
    }
    if (tones_.empty()) phase_ = 0.0;
    for (; written < count; ++written) out[written] = 0;
}

int64_t SquareWave::QueuedSamples() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int64_t total = 0;
    for (const Tone& tone : tones_) total += tone.samples;
    return total;
}

}  // namespace corvane
