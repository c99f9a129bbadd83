// Where the picture goes inside the window: every mode is shown at a 4:3 aspect ratio,
// centred, with the border colour around it, either as large as fits or as large as the
// largest whole factor of its 4:3 size that fits; never smaller than that size itself.
// Plain arithmetic, shared by every front end that scales the picture.
#pragma once

namespace corvane::platform {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// How the picture is fitted to the window.
enum class ScaleRule {
    kFit,           // the largest 4:3 size that fits
    kWholeFactors,  // the largest whole factor of the mode's 4:3 size that fits
};

// The picture's size at factor 1: as wide as the mode, with the height making it 4:3
// (720x400 -> 720x540, 640x350 -> 640x480, 320x200 -> 320x240).
PixelRect DisplayBase(int modeWidth);

// The picture's place in a window of the given size. A window smaller than the picture at
// factor 1 gets it at factor 1 all the same, centred (x or y negative: cut at the edges),
// so that letters are never shrunk.
PixelRect FitPicture(int modeWidth, int windowW, int windowH, ScaleRule rule = ScaleRule::kFit);

// The rule named by `name` ("fit" or "whole"); false when it names neither.
bool ParseScaleRule(const char* name, ScaleRule* rule);

}  // namespace corvane::platform
