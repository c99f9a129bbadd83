// A page for the web front end's native tests: the calls of page_calls.h recorded, key
// presses and size changes handed out as a test queues them, waits that return at once.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "corvane/platform/web/page_calls.h"

namespace corvane::platform::web {

struct FakePage {
    struct Shown {
        int width = 0;
        int height = 0;
        int factor = 0;
        PixelRect place;
        uint32_t border = 0;
    };
    struct ToneCall {
        double delay;
        double frequency;
        double duration;
    };

    std::string scaleName;
    PageRoom room{1024, 768};
    std::deque<std::pair<std::string, int>> keys;  // code and modifier bits
    bool resized = false;
    std::vector<int> waits;  // the milliseconds of every wait, in order
    std::vector<Shown> shown;
    std::vector<ToneCall> tones;
    std::vector<double> drops;  // the delay of every silence
    int endedWith = -1;
};

// The page the front end talks to in this process; Reset() starts a test afresh.
FakePage& Page();
void ResetPage();

}  // namespace corvane::platform::web
