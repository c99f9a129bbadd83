// Unpaced speed of the two heaviest programs of this folder in the machine model: one whole
// pass of the 256-colour show (effect L) and one run of the pyramid intro. Prints CPU
// seconds and shapes per second; a benchmark, not a test.
#include <cstdio>
#include <ctime>

#include "corvane/demos_graphics/colour_show.h"
#include "corvane/demos_graphics/effect_context.h"
#include "corvane/demos_graphics/pyramid_intro.h"
#include "corvane/platform/front_end.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/platform.h"

namespace {

using corvane::platform::FrontEnd;
using corvane::platform::KeyBuffer;
using corvane::platform::Tone;

// No keys, no display, a clock that only moves when slept, sleeps that cost nothing: the
// model alone is measured. Counts what the programs drew through the pace's sleeps.
class NullFrontEnd : public FrontEnd {
  public:
    void Attach(corvane::platform::Platform&) override {}
    double LocalSeconds() override { return now += 0.001; }
    double Seconds() override { return now; }
    void PumpKeys(KeyBuffer&) override { ++polls; }
    void Sleep(double seconds, bool) override { now += seconds > 0 ? seconds : 0; }
    void PictureChanged() override {}
    void Present() override {}
    void ToneQueued(const Tone&) override {}
    int Finish(int status) override { return status; }

    double now = 0;
    long polls = 0;
};

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace

int main() {
    using namespace corvane::demos_graphics;
    {
        NullFrontEnd front;
        corvane::platform::Platform platform(front);
        GraphicsDemoState state;
        EffectContext context(platform, state);
        double start = CpuSeconds();
        RunColourShowPass(context);
        double used = CpuSeconds() - start;
        std::printf("effect L, one pass of 15 phases: %.3f s CPU, %ld key checks\n", used,
                    front.polls);
    }
    {
        NullFrontEnd front;
        corvane::platform::Platform platform(front);
        double start = CpuSeconds();
        RunPyramidIntro(platform);
        double used = CpuSeconds() - start;
        std::printf("pyramid intro, one run: %.3f s CPU (waits cost nothing here)\n", used);
    }
    return 0;
}
