/*
 * Runs a set of sliders as a loop of draw, read a key, apply it. The state is one local
 * SlideControls: drawing only reads it, and the key handler changes it and leaves it within range
 * for the next pass. Each pass repaints the full tracks before the knobs, so a knob that moved
 * leaves no trace at its old column.
 */
#include "corvane/demos_graphics/slide_controls.h"

#include "corvane/demos_graphics/key_polling.h"
#include "corvane/demos_graphics/text_line.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/numeric.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/text_screen.h"

namespace corvane::demos_graphics {

using corvane::platform::ClampInt;
using corvane::platform::ExtendedKey;
namespace scan = corvane::platform::scan;

namespace {

constexpr const char* kTitle =
    "   S  L  I  D  I  N  G       C  O  N  T  R  O  L  S       S  E  C  T  I  O  N   ";
constexpr int kFullBlock = 219;    // █
constexpr int kMediumShade = 177;  // ▒
constexpr int kTitleColour = 1;
constexpr int kKnobColour = 4;
constexpr int kPaper = 7;

std::string TrackLine() {
    return TextLine(80)
        .Fill(2, 4, kFullBlock)
        .Fill(5, 75, kMediumShade)
        .Fill(76, 78, kFullBlock)
        .Str();
}

// `control` counts from 1 and must be 1-10, since it is not checked; control 1 is element 0.
int& Knob(SlideControls& controls, int control) {
    return controls.knobColumn[static_cast<std::size_t>(control - 1)];
}

int Knob(const SlideControls& controls, int control) {
    return controls.knobColumn[static_cast<std::size_t>(control - 1)];
}

}  // namespace

void ApplySlideKey(SlideControls& controls, const std::string& keyText) {
    // Kept because Up or Down can take the selection to 0 or 11 for a moment, which is no valid
    // index for Knob.
    int before = controls.selectedControl;
    if (keyText == ExtendedKey(scan::Left)) --Knob(controls, before);
    if (keyText == ExtendedKey(scan::Right)) ++Knob(controls, before);
    if (keyText == ExtendedKey(scan::Up)) --controls.selectedControl;
    if (keyText == ExtendedKey(scan::Down)) ++controls.selectedControl;
    // Only the knob of the control selected before the key can have moved.
    int& knob = Knob(controls, before);
    // Right at 73 gives 74, which is put back to 73.
    knob = ClampInt(knob, SlideControls::kLeftmostKnob, SlideControls::kRightmostKnob);
    if (controls.selectedControl < 1) controls.selectedControl = SlideControls::kCount;
    if (controls.selectedControl > SlideControls::kCount) controls.selectedControl = 1;
}

void DrawSlideControls(TextScreen& screen, const SlideControls& controls) {
    const std::string blanks(80, ' ');
    const std::string track = TrackLine();
    screen.Color(kTitleColour, kPaper);
    screen.PrintAt(1, 1, kTitle, true);
    screen.Print(std::string(80, '-'), true);
    for (int n = 1; n <= SlideControls::kCount; ++n) {
        screen.Print(blanks, true);
        screen.Print(track, true);
    }
    screen.Print(blanks, true);
    screen.Color(kKnobColour, kPaper);
    // Track n is on row 2n + 2, below the title, the rule and a blank row per control: control 1
    // on row 4, control 10 on row 22.
    for (int n = 1; n <= SlideControls::kCount; ++n) {
        screen.PrintAt(2 * n + 2, Knob(controls, n), Repeat(kFullBlock, 4));
    }
}

void RunSlideControls(Platform& platform) {
    TextScreen& screen = platform.Text();
    screen.Cls();
    SlideControls controls;
    for (;;) {
        DrawSlideControls(screen, controls);
        std::string keyText = PollForKey(platform.Keys());
        // Tested before the key is applied, so ESC leaves without another redraw.
        if (IsEscape(keyText)) return;
        ApplySlideKey(controls, keyText);
    }
}

}  // namespace corvane::demos_graphics
