// What the window and terminal front ends share (no SDL or curses here): the local wall
// clock, a monotonic clock, the rule for when a changed picture is shown, and the base class
// that answers the clock calls and keeps the attached model.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <string>

#include "corvane/platform/display_picture.h"
#include "corvane/platform/front_end.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/system_clock.h"

namespace corvane::platform {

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
        changedSincePoll_ = true;
    }
    void KeyDelivered() { keyDelivered_ = true; }

    bool Dirty() const { return dirty_; }
    bool Due(double now) const { return dirty_ && (keyDelivered_ || now - last_ >= interval_); }
    // When a changed picture is due (of a clean one: when it would be, were it changed now).
    double DueAt() const { return keyDelivered_ ? -1e9 : last_ + interval_; }
    // Frames shown on time keep the cadence (the next one is due one interval after this
    // one was due, not after it was finished); a late or early frame starts a new cadence.
    void Presented(double now) {
        dirty_ = false;
        keyDelivered_ = false;
        double due = last_ + interval_;
        last_ = now >= due && now - due < interval_ ? due : now;
    }

    // True when the picture changed since the previous call: a poll loop that found no
    // key and no change may then wait briefly for input instead of spinning.
    bool TakeChangedSincePoll() {
        bool changed = changedSincePoll_;
        changedSincePoll_ = false;
        return changed;
    }

    double Interval() const { return interval_; }
    void SetInterval(double interval) { interval_ = interval; }

  private:
    double interval_;
    double last_ = -1e9;
    bool dirty_ = true;
    bool keyDelivered_ = false;
    bool changedSincePoll_ = true;
};

// The adapter's blink rates: text attributes blink at about 1.9 Hz, the cursor twice as
// fast (16 and 8 frames of a 60 Hz display per phase).

inline BlinkPhase BlinkPhaseAt(double seconds) {
    long long cursorPhase = static_cast<long long>(seconds * 60.0 / 8.0);
    long long textPhase = static_cast<long long>(seconds * 60.0 / 16.0);
    return {textPhase % 2 == 0, cursorPhase % 2 == 0};
}

// Seconds from `now` to the next change of a blink phase (the cursor's are the shorter).
inline double UntilNextBlinkPhase(double now) {
    constexpr double phase = 8.0 / 60.0;
    return (std::floor(now / phase) + 1.0) * phase - now;
}

// Whether a picture that blinks (`blinks`), drawn in blink phase `shown`, shows another phase
// at `now`.
inline bool BlinkPhaseMoved(bool blinks, BlinkPhase shown, double now) {
    return blinks && !(BlinkPhaseAt(now) == shown);
}

// Milliseconds (rounded up) from local time `local` to the next timer tick or whole second,
// whichever comes first.
inline int UntilClockChangesMs(double local) {
    double sinceMidnight = local - std::floor(local / 86400.0) * 86400.0;
    double tick = (std::floor(sinceMidnight * TicksPerSecond) + 1.0) / TicksPerSecond;
    double second = std::floor(sinceMidnight) + 1.0;
    return static_cast<int>(std::ceil((std::min(tick, second) - sinceMidnight) * 1000.0));
}

// What a poll that found no key and no change since the previous poll knows when it
// decides how long to wait for input. Times are Seconds() unless said otherwise.
struct IdlePoll {
    int idlePolls = 0;                   // polls in a row that found nothing new
    bool clockRead = false;              // the program read the clock since its previous poll
    double local = 0.0;                  // local wall time
    bool blinks = false;                 // the picture shown blinks
    double seconds = 0.0;                // now
    bool dirty = false;                  // a change waits to be shown
    double frameDue = 0.0;               // when that change is due to be shown
    double animationDue = kNoAnimation;  // when a paced animation's next unit is due
    double animationGrace = 0.0;         // how long after that it counts as running

    static constexpr double kNoAnimation = -1e300;
};

// How long a poll that found nothing new waits for input. Input ends a wait at once.
// While a paced animation runs (its next unit is due, or was due less than the grace
// ago) the poll is one of its own: ahead of its rate it waits until the unit is due, so
// that the animation costs one wake-up per unit rather than one per poll; at or behind its
// rate it does not wait (0), or the waits would slow the animation down. Any other poll
// waits 1 ms at first, twice as long after every 4 polls in a row that found nothing, up to
// 100 ms. Either wait ends when a change that waits to be shown is due, at the next change
// of what the program can read from the clock (the next timer tick or second) when it read
// the clock since its last poll, and at the next blink phase of a picture that blinks: a
// menu showing the time sees every second at once.
inline int IdlePollWaitMs(const IdlePoll& poll) {
    constexpr int pollsPerStep = 4;
    constexpr int longestMs = 100;
    auto msUntil = [&poll](double at) {
        return static_cast<int>(std::ceil(std::min(at - poll.seconds, 1.0) * 1000.0));
    };
    int waitMs = std::min(1 << std::min(poll.idlePolls / pollsPerStep, 7), longestMs);
    if (poll.seconds < poll.animationDue + poll.animationGrace) {
        if (poll.seconds >= poll.animationDue) return 0;
        waitMs = std::min(msUntil(poll.animationDue), longestMs);
    }
    if (poll.dirty) waitMs = std::min(waitMs, msUntil(poll.frameDue));
    if (poll.clockRead) waitMs = std::min(waitMs, UntilClockChangesMs(poll.local));
    if (poll.blinks) {
        int blinkMs = static_cast<int>(std::ceil(UntilNextBlinkPhase(poll.seconds) * 1000.0));
        waitMs = std::min(waitMs, blinkMs);
    }
    return std::max(waitMs, 1);
}

// A front end on the host's real clock: keeps the attached model, the start time, the frame
// pacer and the keys read from the host but not yet handed over, and answers the clock calls
// from the host.
class RealTimeFrontEnd : public FrontEnd {
  public:
    void Attach(Platform& platform) override {
        platform_ = &platform;
        pacer_.Changed();
    }
    double LocalSeconds() override {
        clockRead_ = true;
        return LocalWallSeconds();
    }
    double Seconds() override { return SecondsSince(start_); }
    void PictureChanged() override {
        ++generation_;
        pacer_.Changed();
    }
    void AnimationUnitDue(double seconds) override { animationDue_ = seconds; }
    // The model asks before it blocks; a picture already on the screen is left alone.
    void Present() override {
        if (platform_ == nullptr) return;
        NoteGraphicsChanges();
        const double now = Seconds();
        if (pacer_.Dirty() || MustRedraw(now)) Draw(now);
    }

    // Sleeps in slices of at most SleepSlice(), showing a frame when one is due and reading
    // the host's input while it waits.
    void Sleep(double seconds, bool untilKey) override {
        double end = Seconds() + std::max(0.0, seconds);
        for (;;) {
            if (untilKey && KeysPending()) return;
            PresentIfDue();
            double left = end - Seconds();
            if (left <= 0) return;
            int waitMs = static_cast<int>(std::ceil(std::min(left, SleepSlice()) * 1000.0));
            WaitForInput(std::max(waitMs, 1));
        }
    }

  protected:
    explicit RealTimeFrontEnd(double frameInterval) : pacer_(frameInterval) {}

    // Shows the picture when a frame is due, or when the one on the screen must be drawn again.
    virtual void PresentIfDue() {
        if (platform_ == nullptr) return;
        NoteGraphicsChanges();
        const double now = Seconds();
        if (MustRedraw(now) || pacer_.Due(now)) Draw(now);
    }
    // Draws the model's picture on the host as at `seconds` and tells the pacer.
    virtual void Draw(double seconds) = 0;
    // Whether the picture on the screen must be drawn again at `seconds` although the model
    // changed nothing (a blink phase moved on, the host lost what it showed).
    virtual bool MustRedraw(double /*seconds*/) const { return false; }
    // Waits up to `milliseconds` for input from the host and takes what arrives.
    virtual void WaitForInput(int milliseconds) = 0;
    // The longest slice of a sleep between looks at the picture: the frame interval.
    virtual double SleepSlice() { return pacer_.Interval(); }
    // SleepSlice for a picture composed in blink phases: while the program sleeps its picture
    // stays as it is, so the sleep wakes for a frame that is due, for the next blink phase of
    // a picture that blinks, and otherwise every quarter of a second.
    double ComposedPictureSleepSlice(bool blinks) {
        if (pacer_.Dirty()) return pacer_.Interval();
        if (blinks) return UntilNextBlinkPhase(Seconds()) + 0.001;
        return 0.25;
    }

    // At a keyboard poll: true when no key waits and the picture has not changed since the
    // previous poll, so that the poll may wait for input (IdleWaitMs) instead of spinning.
    bool PollFindsNothing() {
        bool idle = !KeysPending() && !pacer_.TakeChangedSincePoll();
        idlePolls_ = idle ? idlePolls_ + 1 : 0;
        return idle;
    }
    // How many polls in a row found nothing.
    int IdlePolls() const { return idlePolls_; }
    // How long such a poll waits (IdlePollWaitMs): after the polls in a row that found
    // nothing, the clock readings since the previous poll, whether the picture blinks, when
    // a change is due to be shown and when a paced animation's next unit is due; 0 (no
    // wait) while such an animation is due.
    int IdleWaitMs(bool blinks) {
        IdlePoll poll;
        poll.idlePolls = idlePolls_;
        poll.clockRead = clockRead_;
        poll.local = clockRead_ ? LocalWallSeconds() : 0.0;
        poll.blinks = blinks;
        poll.seconds = Seconds();
        poll.dirty = pacer_.Dirty();
        poll.frameDue = pacer_.DueAt();
        poll.animationDue = animationDue_;
        poll.animationGrace = pacer_.Interval();
        clockRead_ = false;
        return IdlePollWaitMs(poll);
    }
    // Counts the picture's changes: a picture composed at a count can be shown again while
    // the count stays.
    uint64_t Generation() const { return generation_; }

    // The attached model; null before Attach and after Forget.
    const Platform* Model() const { return platform_; }
    void Forget() { platform_ = nullptr; }
    FramePacer& Pacer() { return pacer_; }
    // Programs may keep drawing through a GraphicsScreen reference they took once; the
    // screen's version tells whether its pixels moved on since the last frame.
    void NoteGraphicsChanges() {
        uint64_t version = platform_->GraphicsView().Version();
        if (version != graphicsVersion_) PictureChanged();
        graphicsVersion_ = version;
    }

    // Keys read from the host wait here until the model pumps them.
    void QueueKey(std::string key) { pendingKeys_.push_back(std::move(key)); }
    bool KeysPending() const { return !pendingKeys_.empty(); }
    // Hands the waiting keys over; a frame shown next then comes at once.
    void DeliverKeys(KeyBuffer& keys) {
        if (pendingKeys_.empty()) return;
        for (std::string& key : pendingKeys_) keys.Push(std::move(key));
        pendingKeys_.clear();
        pacer_.KeyDelivered();
    }

  private:
    const Platform* platform_ = nullptr;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    FramePacer pacer_;
    std::deque<std::string> pendingKeys_;
    uint64_t generation_ = 1;
    uint64_t graphicsVersion_ = 0;  // the graphics screen's version at the last look
    int idlePolls_ = 0;             // polls in a row that found nothing new
    double animationDue_ = IdlePoll::kNoAnimation;  // a paced animation's next unit
    bool clockRead_ = false;  // the program read the clock since the previous poll
};

}  // namespace corvane::platform
