// A front end for the tests of the graphics demonstrations: the platform tests' fake (a
// clock that moves only when slept, timed keys) plus keys that arrive at a given keyboard
// poll, hooks called on every poll and sleep, and a count of clock readings.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/tests/fake_front_end.h"

namespace corvane::demos_graphics {

using corvane::platform::FakeFrontEnd;
using corvane::platform::KeyBuffer;
using corvane::platform::Platform;

class DemoFrontEnd : public FakeFrontEnd {
  public:
    void Attach(Platform& attached) override { platform = &attached; }
    void PumpKeys(KeyBuffer& keys) override {
        FakeFrontEnd::PumpKeys(keys);
        if (polls > maxPolls) throw std::runtime_error("the program kept polling");
        auto [first, last] = keysAtPoll.equal_range(polls);
        for (auto it = first; it != last; ++it) keys.Push(it->second);
        if (onPoll) onPoll(polls);
    }
    void Sleep(double seconds, bool untilKey) override {
        double startedAt = now;
        FakeFrontEnd::Sleep(seconds, untilKey);
        if (onSleep) onSleep(startedAt, untilKey);
    }
    double LocalSeconds() override {
        ++clockReadings;
        return FakeFrontEnd::LocalSeconds();
    }

    // `key` arrives at keyboard poll number `poll` (1 is the first), before it is read.
    void KeyAtPoll(int poll, std::string key) { keysAtPoll.emplace(poll, std::move(key)); }

    Platform* platform = nullptr;
    std::multimap<int, std::string> keysAtPoll;
    std::function<void(int)> onPoll;
    std::function<void(double startedAt, bool untilKey)> onSleep;  // after each sleep
    long clockReadings = 0;
    int maxPolls = 2000000;  // a test whose program does not end fails instead of hanging
};

inline const std::string kEsc(1, 27);

}  // namespace corvane::demos_graphics
