#include "corvane/platform/headless/headless_front_end.h"

#include <algorithm>
#include <cstdio>

#include "corvane/platform/display_picture.h"
#include "corvane/platform/graphics/character_rom.h"
#include "corvane/platform/headless/snapshot.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/picture_png.h"
#include "corvane/platform/platform.h"

namespace corvane::platform {

namespace {
constexpr int IdlePolls = 2;  // empty polls after the last key that make a program idle
}

HeadlessFrontEnd::HeadlessFrontEnd(std::vector<ScriptStep> steps, double startLocalSeconds)
    : steps_(std::move(steps)), localBase_(startLocalSeconds) {}

void HeadlessFrontEnd::Attach(Platform& platform) {
    platform_ = &platform;
    RunScript();  // a leading clock step sets the clock before the program reads it
}

double HeadlessFrontEnd::LocalSeconds() {
    elapsed_ += ClockStep;
    RunScriptInProgram();
    return localBase_ + elapsed_;
}

void HeadlessFrontEnd::PumpKeys(KeyBuffer& keys) {
    if (exhausted_ && keys.Empty()) throw ProgramEnd{3};
    elapsed_ += ClockStep;
    RunScriptInProgram();
    if (keys.Empty()) {
        ++emptyPolls_;
    } else {
        emptyPolls_ = 0;
    }
}

// Keys of the script arrive, but the poll neither counts as idle nor moves the clock, and a
// used-up script does not end the run while the program runs: what the run produces does
// not depend on how long the program takes on the host.
void HeadlessFrontEnd::PumpKeysWhileBusy(KeyBuffer& keys) {
    (void)keys;
    RunScriptInProgram();
}

void HeadlessFrontEnd::Sleep(double seconds, bool untilKey) {
    double end = elapsed_ + std::max(0.0, seconds);
    std::size_t delivered = keysDelivered_;
    for (;;) {
        RunScriptInProgram();
        if (untilKey && keysDelivered_ != delivered) return;
        // Waiting for a key that the used-up script can no longer give: as a poll then.
        if (untilKey && exhausted_) throw ProgramEnd{3};
        if (elapsed_ >= end) return;
        double next = end;
        if (waitStarted_ && waitEnd_ > elapsed_) next = std::min(next, waitEnd_);
        elapsed_ = next;
    }
}

int HeadlessFrontEnd::Finish(int status) {
    ended_ = true;
    RunScript();
    return writeFailed_ ? 1 : status;
}

KeyBuffer& HeadlessFrontEnd::Keys() {
    return platform_->Keys().Buffer();
}

void HeadlessFrontEnd::DropQueuedTones() {
    std::erase_if(tones_, [this](const Tone& tone) { return tone.start > elapsed_; });
}

std::vector<Tone> HeadlessFrontEnd::TonesStarted() const {
    std::vector<Tone> started;
    for (const Tone& tone : tones_) {
        if (tone.start <= elapsed_) started.push_back(tone);
    }
    return started;
}

// A snapshot or sound file that could not be written ends the run with status 1, so that no
// test passes without its file.
void HeadlessFrontEnd::RunScriptInProgram() {
    RunScript();
    if (writeFailed_) throw ProgramEnd{1};
}

void HeadlessFrontEnd::RunScript() {
    if (running_ || platform_ == nullptr) return;
    running_ = true;
    while (!writeFailed_ && next_ < steps_.size() && Ready(steps_[next_])) {
        Carry(steps_[next_]);
        ++next_;
        waitStarted_ = false;
    }
    exhausted_ = next_ >= steps_.size();
    running_ = false;
}

bool HeadlessFrontEnd::Ready(const ScriptStep& step) {
    // The program polls no more, so idle and wait steps could not come due by themselves.
    if (ended_) return true;
    switch (step.kind) {
        case StepKind::Idle:
        case StepKind::SnapText:
        case StepKind::SnapAttr:
        case StepKind::SnapPng:
        case StepKind::Sound:
            // Taking a snap leaves emptyPolls_ as it is, so several snaps in a row are taken at
            // one contact.
            return Keys().Empty() && emptyPolls_ >= IdlePolls;
        case StepKind::Wait:
            if (!waitStarted_) {
                waitStarted_ = true;
                waitEnd_ = elapsed_ + step.seconds;
            }
            return elapsed_ >= waitEnd_;
        default:
            return true;
    }
}

void HeadlessFrontEnd::Carry(const ScriptStep& step) {
    switch (step.kind) {
        case StepKind::Clock:
            // Makes localBase_ + elapsed_ equal step.seconds now: for 1000 at elapsed_ 5 the base
            // becomes 995.
            localBase_ = step.seconds - elapsed_;
            break;
        case StepKind::Keys:
            if (ended_) break;  // a program that has ended reads no keys
            for (const std::string& key : step.keys) Keys().Push(key);
            keysDelivered_ += step.keys.size();
            emptyPolls_ = 0;
            break;
        case StepKind::Memory:
            platform_->FixMemoryFigures(MemoryFigures{step.largestBlock, step.textSpace});
            break;
        case StepKind::SnapText:
        case StepKind::SnapAttr:
        case StepKind::SnapPng:
        case StepKind::Sound:
            Snap(step);
            break;
        default:
            break;
    }
}

void HeadlessFrontEnd::Snap(const ScriptStep& step) {
    const TextScreen& text = platform_->Text();
    bool written = false;
    if (step.kind == StepKind::SnapText) {
        written = WriteTextFile(step.file, TextSnapshot(text));
    } else if (step.kind == StepKind::SnapAttr) {
        written = WriteTextFile(step.file, AttrSnapshot(text));
    } else if (step.kind == StepKind::Sound) {
        written = WriteTextFile(step.file, SoundListing(TonesStarted()));
    } else {
        // Blinking characters in their visible phase, no cursor: the same file every run.
        DisplayPicture picture;
        ComposePicture(text, platform_->GraphicsView(), *CharacterRom::Shared(),
                       BlinkPhase{true, false}, picture);
        written = WritePng(picture, step.file);
    }
    if (!written) {
        std::fprintf(stderr, "corvane: script line %d: cannot write %s\n", step.line,
                     step.file.c_str());
        writeFailed_ = true;  // the steps after it are not carried out
    }
}

}  // namespace corvane::platform
