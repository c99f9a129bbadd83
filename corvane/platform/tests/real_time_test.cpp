/*
 * Pins down the timing rules of a front end that runs on the real clock. The pacer decides when a
 * changed picture may be shown, the blink and idle-wait functions turn given times into phases and
 * milliseconds, and the front end base class joins these with a key queue. Pacer, blink and
 * idle-wait checks pass times in as plain numbers and are exact; those that read the host's clock
 * allow some slack.
 */
#include "corvane/platform/real_time.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace corvane::platform {
namespace {

TEST(FramePacer, ShowsChangesOncePerIntervalWhileDrawing) {
    FramePacer pacer(0.02);
    // A new pacer already counts as changed, so its first picture needs no call to Changed.
    EXPECT_TRUE(pacer.Due(0.0)) << "the first picture is shown at once";
    pacer.Presented(0.0);
    EXPECT_FALSE(pacer.Due(0.5)) << "nothing changed";
    pacer.Changed();
    EXPECT_FALSE(pacer.Due(0.001));
    EXPECT_FALSE(pacer.Due(0.0199));
    EXPECT_TRUE(pacer.Due(0.02));
    pacer.Presented(0.02);
    pacer.Changed();
    EXPECT_FALSE(pacer.Due(0.03));
    // The frame shown at 0.02 makes the next one due at 0.04; 0.041 lies just past that and avoids
    // depending on rounding.
    EXPECT_TRUE(pacer.Due(0.041));
}

TEST(FramePacer, FramesShownSlightlyLateKeepTheCadence) {
    FramePacer pacer(0.02);
    pacer.Presented(0.0);
    pacer.Changed();
    pacer.Presented(0.025);  // due at 0.02, shown 5 ms late
    // Being late by less than an interval does not move the schedule, so small delays do not add
    // up to a lower frame rate.
    pacer.Changed();
    EXPECT_TRUE(pacer.Due(0.040)) << "the next frame is due at 0.04, not 0.045";
    pacer.Presented(0.100);  // far too late: a new cadence from here
    pacer.Changed();
    // On the old schedule the next frame would have been due at 0.06 and this would be true.
    // Restarting at 0.100 makes it 0.12 and prevents a burst of catch-up frames.
    EXPECT_FALSE(pacer.Due(0.119));
    EXPECT_TRUE(pacer.Due(0.121));
}

TEST(FramePacer, ShowsAtOnceAfterAKey) {
    FramePacer pacer(0.02);
    pacer.Presented(1.0);
    pacer.KeyDelivered();
    EXPECT_FALSE(pacer.Due(1.001)) << "a key alone changes nothing on the screen";
    pacer.Changed();
    // Only 1 ms has passed since the last frame; the delivered key lifts the 20 ms interval for
    // this change.
    EXPECT_TRUE(pacer.Due(1.001));
    pacer.Presented(1.001);
    pacer.Changed();
    EXPECT_FALSE(pacer.Due(1.002)) << "the key counts for one frame only";
}

TEST(FramePacer, TellsWhetherAnythingChangedSinceThePreviousPoll) {
    FramePacer pacer(0.02);
    EXPECT_TRUE(pacer.TakeChangedSincePoll());
    EXPECT_FALSE(pacer.TakeChangedSincePoll());
    pacer.Changed();
    // The poll flag is separate from the one that presenting clears, so a program that polls right
    // after a frame still learns of the change.
    pacer.Presented(0.0);
    EXPECT_TRUE(pacer.TakeChangedSincePoll()) << "presenting does not hide a change";
    EXPECT_FALSE(pacer.TakeChangedSincePoll());
}

TEST(BlinkPhase, TextAtAboutTwoHertzCursorTwiceAsFast) {
    struct Case {
        double seconds;
        bool textOn;
        bool cursorOn;
    };
    // Text phases last 16/60 s, cursor phases 8/60 s.
    const Case cases[] = {{0.0, true, true},    {0.13, true, true},  {0.14, true, false},
                          {0.26, true, false},  {0.27, false, true}, {0.40, false, false},
                          {0.53, false, false}, {0.54, true, true},  {10.7, true, true}};
    for (const Case& c : cases) {
        // Even-numbered phases are on. At 0.27 s the text is in phase 1 (0.27 / 0.267) and off,
        // while the cursor is in phase 2 (0.27 / 0.133) and on.
        BlinkPhase phase = BlinkPhaseAt(c.seconds);
        EXPECT_EQ(phase.textOn, c.textOn) << c.seconds;
        EXPECT_EQ(phase.cursorOn, c.cursorOn) << c.seconds;
    }
}

TEST(LocalWallSeconds, IsTheLocalTimeOfDay) {
    time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    double seconds = LocalWallSeconds();
    // LocalWallSeconds counts in local time, so taking the remainder by 86400 drops the whole days
    // and leaves the time of day.
    long long ofDay = static_cast<long long>(seconds) % 86400;
    long long expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The slack covers the time that passes between the two clock readings.
    EXPECT_LE(std::llabs(ofDay - expected), 2);
}

// How long a poll that found nothing waits: the growing wait of a program that only polls,
// a paced animation's own polls waiting until its next unit is due (and not at all once it
// is due), and the ends every wait keeps: a change due to be shown, the clock, the blink.
TEST(IdlePollWaitMs, WaitsForTheAnimationAndEndsForTheFrameTheClockAndTheBlink) {
    struct Case {
        const char* what;
        IdlePoll poll;
        int expectedMs;
    };
    auto poll = [](int idlePolls, double seconds) {
        // Fields not set by these helpers keep their defaults, so each row differs from a plain
        // poll just in what its label says.
        IdlePoll p;
        // This counts the idle polls before the present one: 0 to 3 wait 1 ms, 4 waits 2 ms, 8
        // waits 4 ms, and a long run stops growing at 100 ms.
        p.idlePolls = idlePolls;
        p.seconds = seconds;
        return p;
    };
    auto animating = [&](double seconds, double due) {
        IdlePoll p = poll(0, seconds);
        p.animationDue = due;
        // A unit late by less than this still belongs to a running animation: 10 ms late gives no
        // wait. At 20 ms late the animation counts as stopped and the ordinary 1 ms applies.
        p.animationGrace = 1.0 / 60.0;
        return p;
    };
    auto showing = [](IdlePoll p, double frameDue) {
        p.dirty = true;
        // Remaining time is rounded up to whole milliseconds, so 3.5 ms gives 4 and the poll does
        // not wake too early. An overdue change gives 1, not 0.
        p.frameDue = frameDue;
        return p;
    };
    auto with = [](IdlePoll p, auto change) {
        change(p);
        return p;
    };
    const Case cases[] = {
        {"first idle poll", poll(0, 5.0), 1},
        {"fourth in a row", poll(3, 5.0), 1},
        {"fifth in a row", poll(4, 5.0), 2},
        {"ninth in a row", poll(8, 5.0), 4},
        {"a long idle run", poll(400, 5.0), 100},
        {"ahead of the animation", animating(5.0, 5.0123), 13},
        {"far ahead of it", animating(5.0, 6.0), 100},
        {"its unit is due", animating(5.0, 5.0), 0},
        {"it is a little behind", animating(5.01, 5.0), 0},
        {"it has stopped", animating(5.02, 5.0), 1},
        {"a change is due sooner", showing(animating(5.0, 5.05), 5.0035), 4},
        {"a change due already", showing(poll(40, 5.0), 4.9), 1},
        {"the next timer tick",
         with(animating(5.0, 5.05),
              [](IdlePoll& p) {
                  p.clockRead = true;
                  // The tick ends at 54.9 ms and 50 ms have gone, so the remaining 4.9 ms round up
                  // to 5 and win over the animation's 50 ms.
                  p.local = 86400.0 * 20000 + 0.050;  // the tick after is at 1/18.2 s
              }),
         5},
        {"the next blink phase", with(poll(400, 0.1), [](IdlePoll& p) { p.blinks = true; }), 34},
    };
    // In the blink row the next cursor phase starts at 8/60 s, 33.3 ms after 0.1 s, hence 34 in
    // place of the 100 ms that the idle run would give.
    for (const Case& c : cases) EXPECT_EQ(IdlePollWaitMs(c.poll), c.expectedMs) << c.what;
}

// The smallest real-time front end: what its base class keeps is all there is.
class KeyQueueFrontEnd : public RealTimeFrontEnd {
  public:
    // A frame interval of a whole second keeps a change from falling due by time alone while a
    // short test runs.
    KeyQueueFrontEnd() : RealTimeFrontEnd(1.0) {}
    void PumpKeys(KeyBuffer& keys) override { DeliverKeys(keys); }
    void Present() override { Pacer().Presented(Seconds()); }
    void ToneQueued(const Tone&) override {}
    int Finish(int status) override { return status; }
    void PresentIfDue() override { ++looks; }
    void Draw(double) override {}
    // Returns at once instead of waiting, so a sleep keeps looping on the real clock and can
    // record many waits.
    void WaitForInput(int milliseconds) override { waits.push_back(milliseconds); }

    int looks = 0;
    std::vector<int> waits;

    using RealTimeFrontEnd::IdleWaitMs;
    using RealTimeFrontEnd::KeysPending;
    using RealTimeFrontEnd::Pacer;
    using RealTimeFrontEnd::PollFindsNothing;
    using RealTimeFrontEnd::QueueKey;
};

TEST(RealTimeFrontEnd, KeysWaitInOrderUntilPumpedAndTheNextFrameIsDueAtOnce) {
    KeyQueueFrontEnd front;
    KeyBuffer keys;
    front.Present();
    front.PictureChanged();
    EXPECT_FALSE(front.Pacer().Due(front.Seconds())) << "within the frame interval";
    front.QueueKey("a");
    front.QueueKey(std::string("\0H", 2));
    EXPECT_TRUE(front.KeysPending());
    // Queued keys stay in the front end; they reach the caller's buffer when PumpKeys delivers
    // them.
    EXPECT_EQ(keys.Size(), 0u);
    front.PumpKeys(keys);
    EXPECT_FALSE(front.KeysPending());
    ASSERT_EQ(keys.Size(), 2u);
    EXPECT_EQ(keys.Pop(), "a");
    EXPECT_EQ(keys.Pop(), std::string("\0H", 2));
    EXPECT_TRUE(front.Pacer().Due(front.Seconds())) << "a delivered key shows the change now";
}

TEST(RealTimeFrontEnd, TheClockIsTheHosts) {
    KeyQueueFrontEnd front;
    double before = LocalWallSeconds();
    EXPECT_GE(front.LocalSeconds(), before);
    EXPECT_LT(front.LocalSeconds() - before, 5.0);
    double first = front.Seconds();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(front.Seconds(), first);
}

TEST(RealTimeFrontEnd, SleepsInFrameSlicesAndAKeyEndsAWaitForOne) {
    KeyQueueFrontEnd front;
    front.Sleep(0.0, false);
    EXPECT_EQ(front.looks, 1) << "a sleep of nothing still shows a due frame";
    EXPECT_TRUE(front.waits.empty());
    front.Sleep(0.003, false);
    ASSERT_FALSE(front.waits.empty());
    // No slice may exceed the 3 ms asked for, and none may be 0.
    for (int ms : front.waits) EXPECT_TRUE(ms >= 1 && ms <= 3) << ms;
    front.QueueKey("k");
    int looks = front.looks;
    // If the queued key were ignored, this call would last 100 seconds.
    front.Sleep(100.0, true);
    EXPECT_EQ(front.looks, looks) << "a waiting key ends a wait for a key at once";
}

// The next unit a paced animation reports is what an idle poll waits for.
TEST(RealTimeFrontEnd, AnIdlePollWaitsUntilTheAnimationsNextUnitIsDue) {
    KeyQueueFrontEnd front;
    front.PollFindsNothing();  // the first poll sees the first picture
    // Presenting settles the first picture's change; left pending, it would be overdue and hold
    // the later waits at 1 ms.
    front.Present();
    ASSERT_TRUE(front.PollFindsNothing());
    EXPECT_EQ(front.IdleWaitMs(false), 1) << "no animation";
    front.AnimationUnitDue(front.Seconds() + 0.05);
    int waitMs = front.IdleWaitMs(false);
    // The wait is 50 ms less the time spent since the due time was set; the lower bound leaves 10
    // ms for that.
    EXPECT_GE(waitMs, 40);
    EXPECT_LE(waitMs, 50);
}

}  // namespace
}  // namespace corvane::platform
