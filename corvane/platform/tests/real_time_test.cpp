/*
 * Checks the timing rules of front ends that run on the host's clock. FramePacer and BlinkPhaseAt
 * are given their times as plain numbers, so those cases need no waiting. RealTimeFrontEnd is
 * tested through a small subclass whose keys go from QueueKey through PumpKeys into a KeyBuffer.
 * Its pacer decides from changes, the last presentation and delivered keys when a picture is due.
 * These cases read the real clock and therefore use loose bounds.
 */
#include "corvane/platform/real_time.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace corvane::platform {
namespace {

TEST(FramePacer, ShowsChangesOncePerIntervalWhileDrawing) {
    FramePacer pacer(0.02);
    EXPECT_TRUE(pacer.Due(0.0)) << "the first picture is shown at once";
    pacer.Presented(0.0);
    // A frame is due only when something has changed and the interval has passed; here the change
    // is missing.
    EXPECT_FALSE(pacer.Due(0.5)) << "nothing changed";
    pacer.Changed();
    EXPECT_FALSE(pacer.Due(0.001));
    EXPECT_FALSE(pacer.Due(0.0199));
    EXPECT_TRUE(pacer.Due(0.02));
    pacer.Presented(0.02);
    pacer.Changed();
    EXPECT_FALSE(pacer.Due(0.03));
    EXPECT_TRUE(pacer.Due(0.041));
}

TEST(FramePacer, FramesShownSlightlyLateKeepTheCadence) {
    FramePacer pacer(0.02);
    pacer.Presented(0.0);
    pacer.Changed();
    pacer.Presented(0.025);  // due at 0.02, shown 5 ms late
    pacer.Changed();
    EXPECT_TRUE(pacer.Due(0.040)) << "the next frame is due at 0.04, not 0.045";
    // The frame due at 0.04 comes more than an interval late, so the next one counts from 0.100
    // and is due at 0.120.
    pacer.Presented(0.100);  // far too late: a new cadence from here
    pacer.Changed();
    EXPECT_FALSE(pacer.Due(0.119));
    EXPECT_TRUE(pacer.Due(0.121));
}

TEST(FramePacer, ShowsAtOnceAfterAKey) {
    FramePacer pacer(0.02);
    pacer.Presented(1.0);
    pacer.KeyDelivered();
    EXPECT_FALSE(pacer.Due(1.001)) << "a key alone changes nothing on the screen";
    pacer.Changed();
    EXPECT_TRUE(pacer.Due(1.001));
    // Presenting uses up the key's exemption, so the next change has to wait for the interval
    // again.
    pacer.Presented(1.001);
    pacer.Changed();
    EXPECT_FALSE(pacer.Due(1.002)) << "the key counts for one frame only";
}

TEST(FramePacer, TellsWhetherAnythingChangedSinceThePreviousPoll) {
    FramePacer pacer(0.02);
    EXPECT_TRUE(pacer.TakeChangedSincePoll());
    EXPECT_FALSE(pacer.TakeChangedSincePoll());
    pacer.Changed();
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
    // Even phases are on: 0.27 s lies in text phase 1, off, and cursor phase 2, on; 10.7 s lies in
    // text phase 40 and cursor phase 80, both on.
    for (const Case& c : cases) {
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
    long long ofDay = static_cast<long long>(seconds) % 86400;
    long long expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The two clocks are read one after the other, so the second may turn in between.
    EXPECT_LE(std::llabs(ofDay - expected), 2);
}

// The smallest real-time front end: what its base class keeps is all there is.
class KeyQueueFrontEnd : public RealTimeFrontEnd {
  public:
    // A frame interval of one second leaves room for several steps of a test within one frame.
    KeyQueueFrontEnd() : RealTimeFrontEnd(1.0) {}
    void PumpKeys(KeyBuffer& keys) override { DeliverKeys(keys); }
    void Present() override { Pacer().Presented(Seconds()); }
    void ToneQueued(const Tone&) override {}
    int Finish(int status) override { return status; }
    void PresentIfDue() override { ++looks; }
    // Records the request and returns at once, so a test can check the slices without blocking in
    // here.
    void WaitForInput(int milliseconds) override { waits.push_back(milliseconds); }

    int looks = 0;
    std::vector<int> waits;

    using RealTimeFrontEnd::KeysPending;
    using RealTimeFrontEnd::Pacer;
    using RealTimeFrontEnd::QueueKey;
};

TEST(RealTimeFrontEnd, KeysWaitInOrderUntilPumpedAndTheNextFrameIsDueAtOnce) {
    KeyQueueFrontEnd front;
    KeyBuffer keys;
    // A new pacer is due at once; presenting first starts the interval that the next check relies
    // on.
    front.Present();
    front.PictureChanged();
    EXPECT_FALSE(front.Pacer().Due(front.Seconds())) << "within the frame interval";
    front.QueueKey("a");
    front.QueueKey(std::string("\0H", 2));
    EXPECT_TRUE(front.KeysPending());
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
    // A slice is at least 1 ms and no longer than the 3 ms that the whole sleep lasts.
    for (int ms : front.waits) EXPECT_TRUE(ms >= 1 && ms <= 3) << ms;
    front.QueueKey("k");
    int looks = front.looks;
    // The key is only queued, not yet pumped, and that is enough to end the wait.
    front.Sleep(100.0, true);
    EXPECT_EQ(front.looks, looks) << "a waiting key ends a wait for a key at once";
}

}  // namespace
}  // namespace corvane::platform
