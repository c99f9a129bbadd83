// The slide-control demonstration: ten horizontal tracks of block characters, each with a
// knob. Up and Down choose a control, Left and Right move its knob, every key redraws the
// whole screen, ESC returns. Nothing is kept between runs.
#pragma once

#include <array>
#include <string>

namespace corvane::platform {
class Platform;
class TextScreen;
}  // namespace corvane::platform

namespace corvane::demos_graphics {

using corvane::platform::Platform;
using corvane::platform::TextScreen;

struct SlideControls {
    static constexpr int kCount = 10;
    static constexpr int kLeftmostKnob = 5;
    static constexpr int kRightmostKnob = 73;
    static constexpr int kStartColumn = 38;

    // Column of the left end of each knob; element 0 is control 1, the top one.
    std::array<int, kCount> knobColumn{kStartColumn, kStartColumn, kStartColumn, kStartColumn,
                                       kStartColumn, kStartColumn, kStartColumn, kStartColumn,
                                       kStartColumn, kStartColumn};
    // The control that Left and Right move, 1-10; no mark on the screen shows it.
    int selectedControl = 1;
};

// Left and Right move the selected knob (kept within 5-73), Up and Down change the
// selection, wrapping round from 1 to 10 and from 10 to 1; any other key changes nothing.
void ApplySlideKey(SlideControls& controls, const std::string& keyText);

// Draws the whole screen: title, rule, the ten tracks and their knobs.
void DrawSlideControls(TextScreen& screen, const SlideControls& controls);

// The demonstration: clears the screen, starts afresh, returns on ESC.
void RunSlideControls(Platform& platform);

}  // namespace corvane::demos_graphics
