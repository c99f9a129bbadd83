// A front end for unit tests: a clock the test sets, keys the test queues (optionally only
// after a given time), sleeps that advance the clock, and a record of tones and changes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "corvane/platform/front_end.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/music_player.h"

namespace corvane::platform {

class FakeFrontEnd : public FrontEnd {
  public:
    void Attach(Platform&) override {}
    double LocalSeconds() override { return localBase + now; }
    double Seconds() override { return now; }
    void PumpKeys(KeyBuffer& keys) override {
        ++polls;
        while (!timedKeys.empty() && timedKeys.front().first <= now) {
            keys.Push(timedKeys.front().second);
            timedKeys.erase(timedKeys.begin());
        }
    }
    void Sleep(double seconds, bool untilKey) override {
        double end = now + (seconds > 0 ? seconds : 0);
        if (untilKey && !timedKeys.empty() && timedKeys.front().first < end) {
            end = timedKeys.front().first > now ? timedKeys.front().first : now;
        }
        now = end;
        ++sleeps;
    }
    void PictureChanged() override { ++changes; }
    void Present() override {}
    void ToneQueued(const Tone& tone) override { tones.push_back(tone); }
    int Finish(int status) override { return status; }
    // The clock is the test's, so a command interpreter under test never sets the host's.
    bool VirtualClock() const override { return true; }
    bool KeepsLastScreen() const override { return keepsLastScreen; }

    // Queues `key` to arrive when the clock reaches `at` seconds.
    void KeyAt(double at, std::string key) { timedKeys.emplace_back(at, std::move(key)); }

    bool keepsLastScreen = false;  // as a terminal that prints the last screen at the end
    double now = 0.0;
    double localBase = 0.0;
    int polls = 0;
    int sleeps = 0;
    long changes = 0;
    std::vector<Tone> tones;
    std::vector<std::pair<double, std::string>> timedKeys;  // in time order
};

}  // namespace corvane::platform
