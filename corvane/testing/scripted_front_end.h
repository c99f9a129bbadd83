// The front end of corvane's unit tests: a virtual clock that the test paces, keys and actions
// at moments of that clock or at given keyboard polls, a list of steps taken one per poll while
// no key waits, hooks on every poll and sleep, and a record of tones, sleeps and changes.
#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "corvane/platform/front_end.h"
#include "corvane/platform/music_player.h"
#include "corvane/platform/system_clock.h"

namespace corvane::testing {

// Thrown by a poll when the step list has run out: the end of a test that scripts a whole run.
struct OutOfSteps {};

// Thrown when a run goes past its poll or time limit, so that a program that never ends fails
// its test instead of hanging it. Not a std::exception, so no program's recovery can take it.
struct RunawayRun {
    const char* reason;
};

// How far the virtual clock moves by itself: per keyboard poll and per wall-clock reading.
struct Pace {
    double perPoll = 0.0;
    double perReading = 0.0;
};

// A millisecond per poll and per reading: the pace of the shell's and the clock's loops.
inline constexpr Pace kMillisecondSteps{0.001, 0.001};
// A millisecond per poll only: a demonstration's pass between two polls.
inline constexpr Pace kPollSteps{0.001, 0.0};

inline const std::string kEsc(1, 27);

class ScriptedFrontEnd : public platform::FrontEnd {
  public:
    explicit ScriptedFrontEnd(Pace pace = {}) : pace_(pace) {}
    // The wall clock starts at `start` (local time); the monotonic clock at 0.
    ScriptedFrontEnd(Pace pace, platform::CivilTime start);

    // Input at a moment of the clock (seconds since the start): a key arrives at the first poll
    // at or after it, an action runs then or at the end of a sleep that reaches it; a sleep that
    // waits for a key ends at that moment.
    ScriptedFrontEnd& KeyAt(double at, std::string key);
    ScriptedFrontEnd& At(double at, std::function<void()> action);
    // `key` arrives at keyboard poll number `poll` (1 is the first), before it is read.
    ScriptedFrontEnd& KeyAtPoll(int poll, std::string key);

    // The step list: one step per poll that finds no key waiting.
    ScriptedFrontEnd& Keys(std::vector<std::string> keys);  // arrive together
    ScriptedFrontEnd& Key(const std::string& key) { return Keys({key}); }
    ScriptedFrontEnd& Type(const std::string& text);  // one key per step
    ScriptedFrontEnd& EmptyPolls(int count);
    // Lets `seconds` pass while the program keeps polling (each poll then moves 50 ms).
    ScriptedFrontEnd& Wait(double seconds);
    // Runs `check` on the screen as it is once every earlier key has been read.
    ScriptedFrontEnd& Check(std::function<void()> check);
    // Polls that find the list empty throw OutOfSteps after `sparePolls` of them.
    ScriptedFrontEnd& EndWhenStepsRunOut(int sparePolls = 0);

    void Attach(platform::Platform& attached) override { platform = &attached; }
    double LocalSeconds() override;
    double Seconds() override { return now; }
    void PumpKeys(platform::KeyBuffer& keys) override;
    void Sleep(double seconds, bool untilKey) override;
    void PictureChanged() override { ++changes; }
    void Present() override {}
    void ToneQueued(const platform::Tone& tone) override { tones.push_back(tone); }
    int Finish(int status) override { return status; }
    // The clock is the test's, so a command interpreter under test never sets the host's.
    bool VirtualClock() const override { return true; }
    bool KeepsLastScreen() const override { return keepsLastScreen; }

    bool keepsLastScreen = false;  // as a terminal that prints the last screen at the end
    double now = 0.0;              // seconds since the start
    double localBase = 0.0;        // LocalSeconds() is localBase + now
    int polls = 0;
    int sleeps = 0;
    long changes = 0;
    long clockReadings = 0;
    int checksRun = 0;
    std::vector<platform::Tone> tones;
    std::vector<double> sleepSeconds;  // the length of every sleep
    int pollLimit = 2000000;
    double timeLimit = std::numeric_limits<double>::infinity();
    platform::Platform* platform = nullptr;  // set by Attach

    std::function<void(int poll)> onPoll;  // after the poll's input has arrived
    std::function<void(double seconds)> beforeSleep;
    std::function<void(double startedAt, bool untilKey)> afterSleep;

  private:
    struct Timed {
        double at;
        std::string key;
        std::function<void()> action;
    };
    struct Step {
        std::vector<std::string> keys;
        double seconds = 0;
        std::function<void()> check;
    };

    void RunDue(platform::KeyBuffer* keys);
    double NextTimed() const;
    void TakeStep(platform::KeyBuffer& keys);

    Pace pace_;
    std::vector<Timed> timed_;
    std::multimap<int, std::string> keysAtPoll_;
    std::deque<Step> steps_;
    int sparePolls_ = -1;  // -1: an empty list never ends the run
    int emptyPolls_ = 0;
    double waitUntil_ = 0;
};

}  // namespace corvane::testing
