#include "corvane/platform/animation_pace.h"

#include "corvane/platform/front_end.h"

namespace corvane::platform {

AnimationPace::AnimationPace(FrontEnd& frontEnd, double unitsPerSecond) : frontEnd_(frontEnd) {
    SetRate(unitsPerSecond);
}

void AnimationPace::SetRate(double unitsPerSecond) {
    // Keeps the divisor in Step above zero.
    rate_ = unitsPerSecond > 0 ? unitsPerSecond : 1.0;
    started_ = false;
}

// The front end learns when the next unit (as large as this one) is due.
void AnimationPace::Step(double units) {
    Advance(units);
    frontEnd_.AnimationUnitDue(start_ + (units_ + units) / rate_);
}

void AnimationPace::Advance(double units) {
    double now = frontEnd_.Seconds();
    if (!started_) {
        start_ = now;
        units_ = 0.0;
        started_ = true;
        return;  // the first units only start the clock
    }
    units_ += units;
    double due = start_ + units_ / rate_;
    if (now - due > MaxLagSeconds) {
        start_ = now;
        units_ = 0.0;
        return;
    }
    if (due - now < FrameSeconds) return;
    frontEnd_.Present();
    frontEnd_.Sleep(due - now, false);
}

}  // namespace corvane::platform
