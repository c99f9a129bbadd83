#include "corvane/testing/scripted_front_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/platform/key_input.h"

namespace corvane::testing {
namespace {

using platform::KeyBuffer;

std::string Take(KeyBuffer& keys) {
    std::string taken;
    while (!keys.Empty()) taken += keys.Pop();
    return taken;
}

TEST(ScriptedFrontEnd, PaceMovesTheClockPerPollAndPerReading) {
    ScriptedFrontEnd front(kMillisecondSteps, platform::CivilTime{1970, 1, 2, 0, 0, 0});
    KeyBuffer keys;
    front.PumpKeys(keys);
    EXPECT_DOUBLE_EQ(front.now, 0.001);
    EXPECT_DOUBLE_EQ(front.LocalSeconds(), 86400.002);
    EXPECT_DOUBLE_EQ(front.Seconds(), 0.002);
    EXPECT_EQ(front.polls, 1);
    EXPECT_EQ(front.clockReadings, 1);
}

// A timed key arrives at the first poll at or after its moment; a sleep that waits for a key
// ends at that moment, one that does not runs its full length.
TEST(ScriptedFrontEnd, TimedKeysArriveOnTimeAndEndWaitsForAKey) {
    ScriptedFrontEnd front;
    KeyBuffer keys;
    front.KeyAt(2.0, "a").KeyAt(5.0, "b");
    front.PumpKeys(keys);
    EXPECT_EQ(Take(keys), "");
    front.Sleep(10.0, true);
    EXPECT_DOUBLE_EQ(front.now, 2.0);
    front.PumpKeys(keys);
    EXPECT_EQ(Take(keys), "a");
    front.Sleep(10.0, false);
    EXPECT_DOUBLE_EQ(front.now, 12.0);
    front.PumpKeys(keys);
    EXPECT_EQ(Take(keys), "b");
    EXPECT_EQ(front.sleepSeconds, (std::vector<double>{10.0, 10.0}));
}

TEST(ScriptedFrontEnd, ActionsRunAtTheirMomentAlsoAtTheEndOfASleep) {
    ScriptedFrontEnd front;
    int runs = 0;
    front.At(1.0, [&] { ++runs; });
    front.Sleep(0.5, false);
    EXPECT_EQ(runs, 0);
    front.Sleep(0.5, false);
    EXPECT_EQ(runs, 1);
    KeyBuffer keys;
    front.PumpKeys(keys);
    EXPECT_EQ(runs, 1);  // once only
}

// Steps are taken one per poll that finds no key waiting; a check runs once the keys before it
// have been read; an empty list ends the run after the spare polls.
TEST(ScriptedFrontEnd, StepsAreTakenWhenNoKeyWaitsAndTheirEndEndsTheRun) {
    ScriptedFrontEnd front;
    KeyBuffer keys;
    bool checked = false;
    front.Keys({"x", "y"}).Check([&] { checked = true; }).EndWhenStepsRunOut(1);
    front.PumpKeys(keys);
    EXPECT_EQ(keys.Pop(), "x");
    front.PumpKeys(keys);  // "y" still waits: no step
    EXPECT_FALSE(checked);
    EXPECT_EQ(keys.Pop(), "y");
    front.PumpKeys(keys);
    EXPECT_TRUE(checked);
    EXPECT_EQ(front.checksRun, 1);
    front.PumpKeys(keys);  // the spare poll
    EXPECT_THROW(front.PumpKeys(keys), OutOfSteps);
}

TEST(ScriptedFrontEnd, WaitLetsTimePassWhileTheProgramPolls) {
    ScriptedFrontEnd front;
    KeyBuffer keys;
    front.Wait(0.2).Key("k");
    int polls = 0;
    while (keys.Empty()) {
        front.PumpKeys(keys);
        ++polls;
    }
    EXPECT_GE(front.now, 0.2);
    EXPECT_EQ(polls, 6);  // the step that starts the wait, four of 50 ms, the key
}

TEST(ScriptedFrontEnd, KeysAtPollsAndLimits) {
    ScriptedFrontEnd front;
    KeyBuffer keys;
    front.KeyAtPoll(2, "p");
    front.onPoll = [&](int poll) { EXPECT_EQ(keys.Empty(), poll != 2) << poll; };
    front.PumpKeys(keys);
    front.PumpKeys(keys);
    EXPECT_EQ(Take(keys), "p");
    front.pollLimit = 2;
    EXPECT_THROW(front.PumpKeys(keys), RunawayRun);

    ScriptedFrontEnd timed;
    timed.timeLimit = 1.0;
    timed.Sleep(2.0, false);
    EXPECT_THROW(timed.PumpKeys(keys), RunawayRun);
}

}  // namespace
}  // namespace corvane::testing
