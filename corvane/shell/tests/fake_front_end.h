// A front end for unit tests of the shell: a virtual clock, a list of steps (keys to type,
// seconds to let pass, checks to run on the screen as it is at that moment) and a record of
// the tones. When the steps are used up and the program polls again, it throws OutOfSteps.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "corvane/platform/front_end.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/music_player.h"
#include "corvane/platform/system_clock.h"

namespace corvane::shell {

struct OutOfSteps {};

class FakeFrontEnd : public platform::FrontEnd {
  public:
    explicit FakeFrontEnd(platform::CivilTime start = {2026, 12, 21, 17, 7, 0})
        : now_(platform::FromCivilTime(start)) {}

    // One key per call: "x", "\r", or ExtendedKey(scan::Down).
    FakeFrontEnd& Key(const std::string& key) {
        steps_.push_back({key, 0, nullptr});
        return *this;
    }
    FakeFrontEnd& Type(const std::string& text) {
        for (char c : text) Key(std::string(1, c));
        return *this;
    }
    // Lets `seconds` of virtual time pass while the program keeps polling.
    FakeFrontEnd& Wait(double seconds) {
        steps_.push_back({"", seconds, nullptr});
        return *this;
    }
    // Runs `check` once every key before it has been read.
    FakeFrontEnd& Check(std::function<void()> check) {
        steps_.push_back({"", 0, std::move(check)});
        return *this;
    }

    const std::vector<platform::Tone>& Tones() const { return tones_; }
    int ChecksRun() const { return checksRun_; }
    double Now() const { return now_; }

    void Attach(platform::Platform&) override {}
    double LocalSeconds() override { return now_ += 0.001; }
    double Seconds() override { return now_; }
    void PumpKeys(platform::KeyBuffer& keys) override {
        now_ += 0.001;
        if (!keys.Empty()) return;
        if (waitUntil_ > now_) {
            now_ += 0.05;
            return;
        }
        if (steps_.empty()) {
            if (++emptyPolls_ > 2) throw OutOfSteps{};
            return;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step.check) {
            step.check();
            ++checksRun_;
        }
        if (step.seconds > 0) waitUntil_ = now_ + step.seconds;
        if (!step.key.empty()) keys.Push(step.key);
    }
    void Sleep(double seconds, bool) override { now_ += seconds > 0 ? seconds : 0; }
    void PictureChanged() override {}
    void Present() override {}
    void ToneQueued(const platform::Tone& tone) override { tones_.push_back(tone); }
    int Finish(int status) override { return status; }
    bool VirtualClock() const override { return true; }

  private:
    struct Step {
        std::string key;
        double seconds;
        std::function<void()> check;
    };

    double now_;
    double waitUntil_ = 0;
    int emptyPolls_ = 0;
    int checksRun_ = 0;
    std::deque<Step> steps_;
    std::vector<platform::Tone> tones_;
};

}  // namespace corvane::shell
