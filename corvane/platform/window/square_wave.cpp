/*
 * Queue converts durations to whole sample counts, and Fill counts them down at the front of the
 * deque. One mutex guards tones, carry and phase, so the sound thread can fill while another
 * thread queues or drops tones.
 */
#include "corvane/platform/window/square_wave.h"

#include <cmath>

namespace corvane::platform {

SquareWave::SquareWave(int sampleRate, int16_t amplitude)
    : sampleRate_(sampleRate), amplitude_(amplitude) {}

bool SquareWave::IsAudible(double frequencyHz) {
    return frequencyHz >= 20.0 && frequencyHz <= 20000.0;
}

void SquareWave::Queue(double frequencyHz, double seconds) {
    // The negated test also rejects a NaN duration.
    if (!(seconds > 0.0)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    double exact = seconds * sampleRate_ + carry_;
    // At 8000 Hz, a 0.0001 s tone is 0.8 samples: nothing is queued and 0.8 carries over. The next
    // one makes 1.6, so one sample is queued and 0.6 carried.
    int64_t samples = static_cast<int64_t>(std::floor(exact));
    carry_ = exact - static_cast<double>(samples);
    if (samples > 0) tones_.push_back({frequencyHz, samples});
}

void SquareWave::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    tones_.clear();
    carry_ = 0.0;
}

void SquareWave::DropBehindCurrent() {
    std::lock_guard<std::mutex> lock(mutex_);
    bool keepFirst = !tones_.empty() && IsAudible(tones_.front().frequencyHz);
    tones_.resize(keepFirst ? 1 : 0);
    carry_ = 0.0;
}

void SquareWave::Fill(int16_t* out, int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    int written = 0;
    while (written < count && !tones_.empty()) {
        Tone& tone = tones_.front();
        bool audible = IsAudible(tone.frequencyHz);
        double step = tone.frequencyHz / sampleRate_;
        while (written < count && tone.samples > 0) {
            int16_t value = 0;
            if (audible) {
                value = phase_ < 0.5 ? amplitude_ : static_cast<int16_t>(-amplitude_);
                phase_ += step;
                // Keeps the phase in [0, 1); it runs on across tones and Fill calls, so the wave
                // doesn't restart at each boundary.
                phase_ -= std::floor(phase_);
            }
            out[written++] = value;
            --tone.samples;
        }
        if (tone.samples == 0) tones_.pop_front();
    }
    // After the queue runs dry, the next audible tone starts with the positive half.
    if (tones_.empty()) phase_ = 0.0;
    for (; written < count; ++written) out[written] = 0;
}

int64_t SquareWave::QueuedSamples() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int64_t total = 0;
    for (const Tone& tone : tones_) total += tone.samples;
    return total;
}

}  // namespace corvane::platform
