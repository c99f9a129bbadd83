// A front end for the demonstrations' unit tests: a virtual clock and a list of steps taken
// one per keyboard poll while no key waits (a key, several keys at once, an empty poll or a
// check of the screen as it is then). When the steps are used up and the program polls
// again, it throws OutOfSteps, so a program that never returns cannot hang a test.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "corvane/platform/front_end.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/music_player.h"

namespace corvane::demos_graphics {

using corvane::platform::FrontEnd;
using corvane::platform::KeyBuffer;
using corvane::platform::Platform;
using corvane::platform::Tone;

struct OutOfSteps {};

class ScriptedFrontEnd : public FrontEnd {
  public:
    // Keys that all arrive together at the next poll (typed faster than they are read).
    ScriptedFrontEnd& Keys(std::vector<std::string> keys) {
        steps_.push_back({std::move(keys), nullptr});
        return *this;
    }
    ScriptedFrontEnd& Key(const std::string& key) { return Keys({key}); }
    // Polls that find no key.
    ScriptedFrontEnd& EmptyPolls(int count) {
        for (int i = 0; i < count; ++i) steps_.push_back({{}, nullptr});
        return *this;
    }
    // Runs `check` at the first poll after every key before it has been read.
    ScriptedFrontEnd& Check(std::function<void()> check) {
        steps_.push_back({{}, std::move(check)});
        return *this;
    }

    const std::vector<Tone>& Tones() const { return tones_; }
    double Now() const { return now_; }
    int Polls() const { return polls_; }

    void Attach(Platform&) override {}
    double LocalSeconds() override { return now_; }
    double Seconds() override { return now_; }
    void PumpKeys(KeyBuffer& keys) override {
        ++polls_;
        now_ += 0.001;
        if (!keys.Empty()) return;
        if (steps_.empty()) throw OutOfSteps{};
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step.check) step.check();
        for (std::string& key : step.keys) keys.Push(std::move(key));
    }
    void Sleep(double seconds, bool) override { now_ += seconds > 0 ? seconds : 0; }
    void PictureChanged() override {}
    void Present() override {}
    void ToneQueued(const Tone& tone) override { tones_.push_back(tone); }
    int Finish(int status) override { return status; }
    bool VirtualClock() const override { return true; }

  private:
    struct Step {
        std::vector<std::string> keys;
        std::function<void()> check;
    };

    double now_ = 0;
    int polls_ = 0;
    std::deque<Step> steps_;
    std::vector<Tone> tones_;
};

}  // namespace corvane::demos_graphics
