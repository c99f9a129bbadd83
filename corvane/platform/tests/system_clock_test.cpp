/*
 * Tests calendar conversion and the clock's texts, timer and waits on simulated time. The scripted
 * front end holds the current second in a plain variable: tests set it directly to read a later
 * time, and waits advance it, so even a 40-second wait is checked exactly. Keys scheduled on the
 * same time line show which waits they end and that they remain readable afterwards.
 */
#include "corvane/platform/system_clock.h"

#include <gtest/gtest.h>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/text_screen.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::platform {
namespace {

class SystemClockTest : public ::testing::Test {
  protected:
    // This is the local time when the front end's own seconds stand at 0; a test that sets now to
    // 3 hours therefore reads 20:07.
    void SetUp() override { frontEnd.localBase = FromCivilTime({2026, 12, 21, 17, 7, 0}); }

    testing::ScriptedFrontEnd frontEnd;
    GraphicsScreen graphics;
    TextScreen screen{frontEnd, graphics};
    KeyInput keys{frontEnd, screen};
    SystemClock clock{frontEnd, keys};
};

TEST(CivilTimeTest, RoundTripsAndKnowsLeapDays) {
    // The list covers both sides of the century rule: 2000 is divisible by 400 and has a February
    // 29, 2100 does not.
    const CivilTime cases[] = {{1970, 1, 1, 0, 0, 0},
                               {2000, 2, 29, 23, 59, 59},
                               {2026, 12, 21, 17, 7, 0},
                               {1980, 3, 1, 12, 0, 0},
                               {2100, 3, 1, 0, 0, 1}};
    for (const CivilTime& t : cases) {
        CivilTime back = ToCivilTime(FromCivilTime(t));
        EXPECT_EQ(back.year, t.year);
        EXPECT_EQ(back.month, t.month);
        EXPECT_EQ(back.day, t.day);
        EXPECT_EQ(back.hour, t.hour);
        EXPECT_EQ(back.minute, t.minute);
        EXPECT_EQ(back.second, t.second);
    }
    // Two days, because February 29 lies between these dates in 2000.
    EXPECT_EQ(FromCivilTime({2000, 3, 1, 0, 0, 0}) - FromCivilTime({2000, 2, 28, 0, 0, 0}),
              2 * 86400.0);
}

TEST_F(SystemClockTest, DateAndTimeTexts) {
    EXPECT_EQ(clock.Date(), "12-21-2026");
    EXPECT_EQ(clock.Time(), "17:07:00");
    frontEnd.now = 3 * 3600 + 0.9;  // 20:07:00.9
    // Fractions of a second are cut off, not rounded, so 0.9 does not show as :01.
    EXPECT_EQ(clock.Time(), "20:07:00");
    frontEnd.now = 7 * 3600;  // past midnight
    EXPECT_EQ(clock.Date(), "12-22-2026");
    EXPECT_EQ(clock.Time(), "00:07:00");
}

TEST_F(SystemClockTest, TimerAdvancesOncePerTick) {
    float start = clock.Timer();
    // The timer gives seconds since midnight in steps of 1/18.2 s, so it may differ from 61620 by
    // up to one tick.
    EXPECT_NEAR(start, 17 * 3600 + 7 * 60, 1.0 / 18.2);
    frontEnd.now = 0.5 / 18.2;
    EXPECT_EQ(clock.Timer(), start);  // still the same tick
    // The extra microsecond puts the time clearly past the tick edge, whatever the rounding.
    frontEnd.now = 1.0 / 18.2 + 1e-6;
    EXPECT_GT(clock.Timer(), start);
}

TEST_F(SystemClockTest, TimedWaitLastsItsSecondsWithoutKeys) {
    clock.TimedWait(3);
    EXPECT_DOUBLE_EQ(frontEnd.now, 3.0);
}

TEST_F(SystemClockTest, KeyTypedBeforeTheWaitDoesNotEndIt) {
    keys.Buffer().Push("a");
    clock.TimedWait(2);
    // A key already in the buffer is passed over, and the full two seconds elapse without it being
    // lost.
    EXPECT_DOUBLE_EQ(frontEnd.now, 2.0);
    EXPECT_EQ(keys.Poll(), "a");
}

TEST_F(SystemClockTest, KeyDuringTheWaitEndsItAndStaysUnread) {
    frontEnd.KeyAt(1.5, "k");
    clock.TimedWait(5);
    EXPECT_DOUBLE_EQ(frontEnd.now, 1.5);
    EXPECT_EQ(keys.Poll(), "k");
}

TEST_F(SystemClockTest, ZeroWaitsForAKeyOnly) {
    frontEnd.KeyAt(40.0, "z");
    // Zero means no time limit, so the wait lasts until the key at 40 s.
    clock.TimedWait(0);
    EXPECT_DOUBLE_EQ(frontEnd.now, 40.0);
    EXPECT_EQ(keys.Poll(), "z");
}

TEST_F(SystemClockTest, PausePassesTimeAndLeavesKeysWaiting) {
    frontEnd.KeyAt(0.5, "p");
    clock.Pause(1.25);
    EXPECT_DOUBLE_EQ(frontEnd.now, 1.25);
    // A negative length passes no time at all, and the clock does not run backwards.
    clock.Pause(-3);
    EXPECT_DOUBLE_EQ(frontEnd.now, 1.25);
    // Pause does not poll the front end for keys, which is why the key at 0.5 s cannot cut it
    // short.
    EXPECT_EQ(frontEnd.polls, 0);
    EXPECT_EQ(keys.Poll(), "p");
}

TEST_F(SystemClockTest, CountingDelayIs25MicrosecondsPerCountAndLeavesKeysWaiting) {
    frontEnd.KeyAt(0.001, "q");
    // 1000 counts of 25 microseconds make 0.025 s; the 8000 below add 0.2 s for a total of 0.225.
    clock.CountingDelay(1000);
    EXPECT_NEAR(frontEnd.now, 0.025, 1e-12);
    clock.CountingDelay(8000);
    EXPECT_NEAR(frontEnd.now, 0.225, 1e-12);
    clock.CountingDelay(0);
    clock.CountingDelay(-5);
    EXPECT_NEAR(frontEnd.now, 0.225, 1e-12);
    EXPECT_EQ(keys.Poll(), "q");  // arrived during the first delay, did not end it
}

}  // namespace
}  // namespace corvane::platform
