// Pacing of animations in the front end's time: a program reports each unit it has drawn (a
// ring step, a shape) and is held back whenever it runs ahead of its rate by a frame. Only
// the front end sleeps, so the headless one keeps its virtual clock and costs no real time.
#pragma once

namespace corvane::platform {

class FrontEnd;

class AnimationPace {
  public:
    // A pace runs ahead of its rate by at most this much before it sleeps.
    static constexpr double FrameSeconds = 1.0 / 60.0;
    // A pace that falls behind by more than this (a slow machine, a wait in between) starts
    // timing afresh instead of rushing to catch up.
    static constexpr double MaxLagSeconds = 0.1;

    AnimationPace(FrontEnd& frontEnd, double unitsPerSecond);

    // Starts timing afresh with a new rate (units per second, above 0).
    void SetRate(double unitsPerSecond);
    // `units` more have been drawn: presents the picture and sleeps while they are ahead of
    // the rate by a frame or more, and tells the front end when the next as many are due.
    // Reads no keys.
    void Step(double units = 1.0);

  private:
    void Advance(double units);

    FrontEnd& frontEnd_;
    double rate_;
    double start_ = 0.0;
    double units_ = 0.0;
    bool started_ = false;
};

}  // namespace corvane::platform
