// Real-time helpers shared by the window and terminal front ends (no SDL or curses here):
// the local wall clock, a monotonic clock, and the rule for when a changed picture is shown.
#pragma once

#include <chrono>
#include <ctime>

#include "corvane/platform/display_picture.h"

namespace corvane {

// Seconds since 1970-01-01 00:00:00 local time, with fractions.
inline double LocalWallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return static_cast<double>(now.tv_sec + local.tm_gmtoff) + now.tv_nsec / 1e9;
}

// Monotonic seconds since `start`.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// When to show a changed picture: not after every drawing call, but once per frame
// interval while changes keep coming, and at once when the program comes back for keys
// after one was delivered (so typing feels immediate).
class FramePacer {
  public:
    explicit FramePacer(double interval) : interval_(interval) {}

    void Changed() {
        dirty_ = true;
        changed_since_poll_ = true;
    }
    void KeyDelivered() { key_delivered_ = true; }

    bool Dirty() const { return dirty_; }
    bool Due(double now) const { return dirty_ && (key_delivered_ || now - last_ >= interval_); }
    // Frames shown on time keep the cadence (the next one is due one interval after this
    // one was due, not after it was finished); a late or early frame starts a new cadence.
    void Presented(double now) {
        dirty_ = false;
        key_delivered_ = false;
        double due = last_ + interval_;
        last_ = now >= due && now - due < interval_ ? due : now;
    }

    // True when the picture changed since the previous call: a poll loop that found no
    // key and no change may then wait briefly for input instead of spinning.
    bool TakeChangedSincePoll() {
        bool changed = changed_since_poll_;
        changed_since_poll_ = false;
        return changed;
    }

    double Interval() const { return interval_; }
    void SetInterval(double interval) { interval_ = interval; }

  private:
    double interval_;
    double last_ = -1e9;
    bool dirty_ = true;
    bool key_delivered_ = false;
    bool changed_since_poll_ = true;
};

// The adapter's blink rates: text attributes blink at about 1.9 Hz, the cursor twice as
// fast (16 and 8 frames of a 60 Hz display per phase).

inline BlinkPhase BlinkPhaseAt(double seconds) {
    long long cursor_phase = static_cast<long long>(seconds * 60.0 / 8.0);
    long long text_phase = static_cast<long long>(seconds * 60.0 / 16.0);
    return {text_phase % 2 == 0, cursor_phase % 2 == 0};
}

}  // namespace corvane
