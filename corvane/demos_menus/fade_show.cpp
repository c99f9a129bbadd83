/*
 * Plays a fixed sequence of pictures and palette changes, one method after another, on a single
 * graphics screen. The steps share the pixels and the palette entries left by their predecessors,
 * so their order matters: Fades, for example, recolours the spheres that RedStripesAndSpheres left
 * on the screen. SetRamp loads 64 entries without a wait between them, while SlowRamp and
 * ShownWrite present the picture after a write and so make the change visible.
 */
#include "corvane/demos_menus/fade_show.h"

#include "corvane/platform/numeric.h"

namespace corvane::demos_menus {

using corvane::platform::FloorInt;
using corvane::platform::GraphicsMode;
using corvane::platform::GraphicsScreen;

namespace {

// Palette values: red + 256 x green + 65536 x blue, each level 0-63.
long Red(int e) {
    return e;
}
long Green(int e) {
    return 256L * e;
}
long Blue(int e) {
    return 65536L * e;
}
// The levels sit in separate bytes, so adding mixes them without a carry: Magenta(63) = 63 +
// 4128768 = 4128831.
long Magenta(int e) {
    return Red(e) + Blue(e);
}
long Cyan(int e) {
    return Green(e) + Blue(e);
}
long Yellow(int e) {
    return Red(e) + Green(e);
}

using Ramp = long (*)(int);

// Entries first..first+63 := ramp level 0-63.
void SetRamp(GraphicsScreen& graphics, int first, Ramp ramp) {
    for (int e = 0; e < 64; ++e) graphics.SetPalette(first + e, ramp(e));
}

// Circles of radius r from `r0` to `r1` (step +-1) in entry c from `c0` (step +-1), each
// filled from the centre up to itself.
void ShadedDisc(GraphicsScreen& graphics, float x, float y, int r0, int r1, int c0, int cStep) {
    // The loop ends only when r equals r1, so the step must point towards r1. With falling radii a
    // smaller disc covers the middle of the one before, which leaves a thin ring of each entry.
    // From 63 to 0 with c0 = 64, radius 63 gets entry 64 and the centre entry 127.
    int rStep = r1 >= r0 ? 1 : -1;
    int c = c0;
    for (int r = r0;; r += rStep) {
        graphics.Circle(x, y, static_cast<float>(r), c);
        graphics.Paint(x, y, c, c);
        if (r == r1) break;
        c += cStep;
    }
}

class FadeShow {
  public:
    explicit FadeShow(Platform& platform) : platform_(platform) {}

    void Run() {
        GreenSphereAndTitle();
        RedStripesAndSpheres();
        Fades();
        FramesAndSpectrum();
        YellowRings();
        TheEnd();
    }

  private:
    GraphicsScreen& G() { return platform_.Graphics(); }
    void Pause(float seconds) { platform_.Clock().TimedWait(seconds); }
    void BusyWait(double counts) { platform_.Clock().CountingDelay(counts); }
    void Clear() { platform_.Text().Cls(); }

    void GreenSphereAndTitle() {  // steps 1-3
        Clear();
        platform_.EnterGraphicsMode(GraphicsMode::k320x200x256);
        // The ramp goes into entries 64-127, which leaves entry 15 untouched for the title text
        // below.
        SetRamp(G(), 64, Green);
        ShadedDisc(G(), 160, 100, 63, 0, 64, 1);
        Pause(2);
        auto& text = platform_.Text();
        text.Color(15);
        text.Locate(6, 18);
        text.Print("LUMEN", false);
        text.Locate(21, 8);
        text.Print("A GRAPHICS DEMO FOR VELMORA", false);
        Pause(4);
        Clear();
    }

    void RedStripesAndSpheres() {  // steps 4-7
        SetRamp(G(), 0, Red);
        for (int x = 0; x <= 319; ++x) {
            // A triangle wave with a period of 126 columns: x = 63 gives entry 63, x = 64 gives
            // 62, x = 125 gives 1 and x = 126 gives 0 again.
            int phase = x % 126;
            int c = phase <= 63 ? phase : 126 - phase;
            G().Line(static_cast<float>(x), 1, static_cast<float>(x), 200, c);
            BusyWait(50);
        }
        Pause(3);
        Clear();
        ShadedDisc(G(), 160, 100, 63, 1, 1, 1);
        Pause(4);
        for (int i = 0; i < 9; ++i) {
            float x = static_cast<float>(FloorInt(platform_.Random().Draw() * 300));
            float y = static_cast<float>(FloorInt(platform_.Random().Draw() * 200));
            ShadedDisc(G(), x, y, 63, 1, 1, 1);
        }
    }

    // One write of a fade or a sweep: the picture is shown with it and stays a moment, so
    // that every step of the palette's change is seen.
    void ShownWrite(int entry, long value) {
        G().SetPalette(entry, value);
        platform_.Front().Present();
        BusyWait(300);
    }

    // Entries first..first+63 := `ramp` one by one, each write shown.
    void SlowRamp(int first, Ramp ramp) {
        for (int e = 0; e < 64; ++e) ShownWrite(first + e, ramp(e));
    }

    // Draws nothing new: the spheres use entries 1-63 and the cleared background entry 0, so
    // palette writes alone recolour them.
    void Fades() {  // steps 8-11
        Pause(5);
        SlowRamp(0, Green);
        Pause(2);
        // Entry 0 gets level 1 instead of 0, so the background turns faintly blue and not black.
        ShownWrite(0, Blue(1));
        for (int k = 1; k < 64; ++k) ShownWrite(k, Blue(k));
        Pause(3);
        ShownWrite(0, Green(1));
        // Only the background brightens to full green here; the spheres keep their blue entries.
        for (int level = 1; level < 64; ++level) ShownWrite(0, Green(level));
        Pause(3);
        SlowRamp(0, Magenta);
    }

    void FramesAndSpectrum() {  // steps 12-16
        Pause(3);
        Clear();
        for (int c = 0; c < 64; ++c) {
            // The four lines close in on the middle: c = 0 uses 1, 1, 200 and 320, c = 63 uses 64,
            // 64, 137 and 257. They span the screen, so later lines cut across earlier ones.
            float top = 1.0f + c, left = 1.0f + c, bottom = 200.0f - c, right = 320.0f - c;
            G().Line(1, top, 320, top, c);
            G().Line(1, bottom, 320, bottom, c);
            G().Line(left, 1, left, 200, c);
            G().Line(right, 1, right, 200, c);
        }
        for (int i = 0; i < 4; ++i) {
            for (Ramp ramp : {Red, Green, Blue, Magenta}) SlowRamp(0, ramp);
        }
        // The cycling ended on magenta, so entries 0-63 go back to red before the other three
        // ramps complete the 256-entry spectrum.
        SlowRamp(0, Red);
        SetRamp(G(), 64, Green);
        SetRamp(G(), 128, Blue);
        SetRamp(G(), 192, Magenta);
        Clear();
        for (int c = 0; c < 256; ++c) G().Line(30.0f + c, 1, 30.0f + c, 200, c);
        Pause(1);
        for (int i = 0; i < 2; ++i) {
            for (Ramp ramp : {Red, Green, Blue, Magenta}) {
                // All 64 levels go to entry 0, so the background and the first column of the
                // spectrum change while the other columns stand still.
                for (int e = 0; e < 64; ++e) ShownWrite(0, ramp(e));
            }
        }
        Pause(1);
        Clear();
    }

    void YellowRings() {  // steps 17-18
        SetRamp(G(), 0, Yellow);
        // Entries 64-127 run the other way, from level 63 down to 0. The discs below use entry =
        // radius, so the brightness peaks at radii 63 and 64 and falls off both inwards and
        // outwards.
        for (int e = 0; e < 64; ++e) G().SetPalette(127 - e, Yellow(e));
        ShadedDisc(G(), 160, 100, 127, 64, 127, -1);
        ShadedDisc(G(), 160, 100, 63, 1, 63, -1);
        for (int i = 0; i < 4; ++i) {
            for (Ramp ramp : {Green, Red, Blue, Magenta, Cyan, Yellow}) {
                // The same falling order as the first yellow ramp, for entries 64-127 only: the
                // outer rings change colour while the inner disc stays yellow. Yellow comes last
                // and restores the starting picture.
                for (int e = 0; e < 64; ++e) ShownWrite(64 + e, ramp(63 - e));
            }
        }
    }

    void TheEnd() {  // step 19
        Pause(2);
        Clear();
        platform_.EnterGraphicsMode(GraphicsMode::k320x200x256);
        // Earlier steps rewrote all 256 entries; the reset drops those ramps before the closing
        // text is printed.
        G().ResetPalette();
        auto& text = platform_.Text();
        text.Locate(10, 15);
        text.Print("THE END", false);
        text.Locate(15, 1);
        text.Print(kFadeShowCredits, false);
        Pause(1);
        text.SetMode(80);
    }

    Platform& platform_;
};

}  // namespace

void RunFadeShow(Platform& platform) {
    FadeShow(platform).Run();
}

}  // namespace corvane::demos_menus
