// A platform for running one demonstration in a unit test: keys waiting from the start, a
// virtual clock that every poll advances by a millisecond, a hook that looks at the screen at
// every poll (the moment between two passes of a demonstration's loop), and a poll limit so
// that a loop that never ends fails the test instead of hanging it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "corvane/platform/platform.h"
#include "corvane/platform/tests/fake_front_end.h"

namespace corvane::demos_menus {

using corvane::platform::ExtendedKey;
using corvane::platform::FakeFrontEnd;
using corvane::platform::KeyBuffer;
using corvane::platform::Platform;
using corvane::platform::TextScreen;

struct TooManyPolls {};

class HarnessFrontEnd : public FakeFrontEnd {
  public:
    void PumpKeys(KeyBuffer& keys) override {
        now += 0.001;
        FakeFrontEnd::PumpKeys(keys);
        if (onPoll) onPoll();
        if (polls > pollLimit) throw TooManyPolls{};
    }
    void Sleep(double seconds, bool untilKey) override {
        sleepSeconds.push_back(seconds);
        FakeFrontEnd::Sleep(seconds, untilKey);
    }

    std::function<void()> onPoll;
    int pollLimit = 20000;
    std::vector<double> sleepSeconds;
};

class DemoHarness {
  public:
    DemoHarness() : platform(front) {}

    // Keys that wait from the start: "x" for a character, Ext(scan) for an extended key.
    void Keys(std::initializer_list<std::string> keys) {
        for (const std::string& k : keys) front.KeyAt(0.0, k);
    }
    static std::string Ext(int scanCode) { return ExtendedKey(scanCode); }

    const TextScreen& Screen() const { return platform.TextView(); }
    // Characters of `row` from `first` to `last`, 1-based and inclusive.
    std::string Row(int row, int first = 1, int last = 80) const {
        std::string text;
        for (int c = first; c <= last; ++c) {
            text += static_cast<char>(Screen().Cell(row, c).character);
        }
        return text;
    }
    int Attr(int row, int column) const { return Screen().Cell(row, column).attribute; }

    HarnessFrontEnd front;
    Platform platform;
};

}  // namespace corvane::demos_menus
