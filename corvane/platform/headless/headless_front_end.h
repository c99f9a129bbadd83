// The headless front end: shows nothing, runs on a virtual clock and is driven by a script
// (keys to type, waits, snapshots of the screen and the tone list). Same script, same files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "corvane/platform/front_end.h"
#include "corvane/platform/headless/script.h"
#include "corvane/platform/music_player.h"

namespace corvane::platform {

class HeadlessFrontEnd : public FrontEnd {
  public:
    // Virtual seconds that every keyboard poll and every clock reading takes.
    static constexpr double ClockStep = 0.001;

    // `startLocalSeconds`: where the virtual clock starts unless a clock step moves it.
    HeadlessFrontEnd(std::vector<ScriptStep> steps, double startLocalSeconds);

    void Attach(Platform& platform) override;
    double LocalSeconds() override;
    double Seconds() override { return elapsed_; }
    void PumpKeys(KeyBuffer& keys) override;
    void PumpKeysWhileBusy(KeyBuffer& keys) override;
    void Sleep(double seconds, bool untilKey) override;
    void PictureChanged() override {}
    void Present() override {}
    void ToneQueued(const Tone& tone) override { tones_.push_back(tone); }
    void DropQueuedTones() override;
    int Finish(int status) override;
    bool VirtualClock() const override { return true; }

    const std::vector<Tone>& Tones() const { return tones_; }  // every tone queued
    std::vector<Tone> TonesStarted() const;                    // the tones that have begun to sound

  private:
    void RunScript();
    void RunScriptInProgram();
    bool Ready(const ScriptStep& step);
    void Carry(const ScriptStep& step);
    void Snap(const ScriptStep& step);
    KeyBuffer& Keys();

    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    Platform* platform_ = nullptr;
    double elapsed_ = 0.0;    // virtual seconds since the run started
    double localBase_ = 0.0;  // local seconds at elapsed_ == 0
    bool waitStarted_ = false;
    double waitEnd_ = 0.0;
    int emptyPolls_ = 0;  // polls in a row that found no key
    std::size_t keysDelivered_ = 0;
    bool exhausted_ = false;
    bool ended_ = false;
    bool running_ = false;
    bool writeFailed_ = false;
    std::vector<Tone> tones_;
};

}  // namespace corvane::platform
