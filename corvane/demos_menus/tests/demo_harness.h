// A platform for running one demonstration in a unit test, on the kit's scripted front end:
// keys waiting from the start, a clock that every poll advances by a millisecond, a hook that
// looks at the screen at every poll (the moment between two passes of a demonstration's
// loop), and a poll limit so that a loop that never ends fails the test instead of hanging it.
#pragma once

#include <initializer_list>
#include <string>

#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"
#include "corvane/testing/screen_reading.h"
#include "corvane/testing/scripted_front_end.h"

namespace corvane::demos_menus {

using corvane::platform::ExtendedKey;
using corvane::platform::Platform;
using corvane::platform::TextScreen;

// The front end of a harness: paced per poll, at most 20000 polls.
inline testing::ScriptedFrontEnd HarnessFrontEnd() {
    testing::ScriptedFrontEnd front{testing::kPollSteps};
    front.pollLimit = 20000;
    return front;
}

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
        return testing::RowText(Screen(), row, first, last);
    }
    int Attr(int row, int column) const { return testing::AttrAt(Screen(), row, column); }

    testing::ScriptedFrontEnd front = HarnessFrontEnd();
    Platform platform;
};

}  // namespace corvane::demos_menus
