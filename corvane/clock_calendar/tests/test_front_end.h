// A front end for the unit tests of the calendar and the clock: a virtual clock that starts
// at a given local time and advances 1 ms per clock reading and per keyboard poll, keys and
// checks scheduled at moments of that clock, and a record of the tones and sleeps.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "corvane/platform/front_end.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/music_player.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/system_clock.h"

namespace corvane::clock_calendar {

using corvane::platform::CivilTime;
using corvane::platform::FromCivilTime;
using corvane::platform::KeyBuffer;
using corvane::platform::Tone;

class TestFrontEnd : public corvane::platform::FrontEnd {
  public:
    static constexpr double kStep = 0.001;

    explicit TestFrontEnd(CivilTime start) : base_(FromCivilTime(start)) {}

    // Runs `action` at the first poll at or after `seconds` since the start.
    void At(double seconds, std::function<void()> action) {
        actions_.push_back({seconds, std::move(action)});
    }
    // Types `key` at `seconds` since the start.
    void KeyAt(double seconds, std::string key) {
        At(seconds, [this, key] { platform_->Keys().Buffer().Push(key); });
    }
    // Runs `probe` at every sleep, before the time passes (to look at the screen meanwhile).
    void OnSleep(std::function<void(double seconds)> probe) { onSleep_ = std::move(probe); }

    double now = 0.0;  // seconds since the start
    std::vector<Tone> tones;
    std::vector<double> sleeps;  // the length of every sleep
    double limit = 600.0;        // a run that polls beyond this has lost its way

    void Attach(corvane::platform::Platform& platform) override { platform_ = &platform; }
    double LocalSeconds() override {
        now += kStep;
        return base_ + now;
    }
    double Seconds() override { return now; }
    void PumpKeys(KeyBuffer&) override {
        now += kStep;
        if (now > limit) throw std::runtime_error("the run went past its time limit");
        RunDue();
    }
    void Sleep(double seconds, bool untilKey) override {
        if (onSleep_) onSleep_(seconds);
        sleeps.push_back(seconds);
        double end = now + (seconds > 0 ? seconds : 0);
        if (untilKey) {
            for (const Action& a : actions_) {
                if (a.at < end) end = a.at > now ? a.at : now;
            }
        }
        now = end;
        RunDue();
    }
    void PictureChanged() override {}
    void Present() override {}
    void ToneQueued(const Tone& tone) override { tones.push_back(tone); }
    int Finish(int status) override { return status; }
    bool VirtualClock() const override { return true; }

  private:
    struct Action {
        double at;
        std::function<void()> run;
    };

    void RunDue() {
        for (std::size_t i = 0; i < actions_.size();) {
            if (actions_[i].at <= now) {
                std::function<void()> run = std::move(actions_[i].run);
                actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
                run();
            } else {
                ++i;
            }
        }
    }

    double base_;
    corvane::platform::Platform* platform_ = nullptr;
    std::vector<Action> actions_;
    std::function<void(double)> onSleep_;
};

}  // namespace corvane::clock_calendar
