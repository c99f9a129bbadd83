// Turns a queue of tones into square-wave samples for the sound device, the way the PC
// speaker sounded them. Each tone lasts exactly its duration in samples (fractions carry
// over to the next tone, so long runs keep their pace); inaudible tones are silence.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

namespace corvane::platform {

class SquareWave {
  public:
    explicit SquareWave(int sampleRate, int16_t amplitude = 6000);

    // Adds a tone behind those already queued. Frequencies above 20000 Hz (and below
    // 20 Hz) are silent but still take their time.
    void Queue(double frequencyHz, double seconds);

    // Drops every queued tone; the output falls silent at once.
    void Clear();

    // Drops the tones behind the one playing now; an audible tone playing plays to its end,
    // a silence ends at once.
    void DropBehindCurrent();

    // Writes the next `count` mono samples; silence once the queue has run out.
    // Called from the sound device's thread.
    void Fill(int16_t* out, int count);

    // Samples still queued (rounded as they will be played).
    int64_t QueuedSamples() const;

    static bool IsAudible(double frequencyHz);

  private:
    struct Tone {
        double frequencyHz;
        int64_t samples;
    };

    mutable std::mutex mutex_;
    const int sampleRate_;
    const int16_t amplitude_;
    std::deque<Tone> tones_;
    double carry_ = 0.0;  // fraction of a sample left over from earlier tones
    double phase_ = 0.0;  // position within the current period, 0 to 1
};

}  // namespace corvane::platform
