/*
 * Computes a 4:3 size by the chosen rule, raises it to the mode's own size if it is smaller, then
 * centres it in the window.
 */
#include "corvane/platform/window/picture_fit.h"

#include <algorithm>
#include <cstring>

namespace corvane::platform {
namespace {

// The largest 4:3 size within the window: the width a multiple of 4, so that the height
// is exactly three quarters of it.
PixelRect LargestFourByThree(int windowW, int windowH) {
    // A 1000 x 700 window allows 700 * 4 / 3 = 933, cut to 932, which gives a height of 699.
    int w = std::min(windowW, windowH * 4 / 3) / 4 * 4;
    return {0, 0, w, w * 3 / 4};
}

PixelRect WholeFactor(PixelRect base, int windowW, int windowH) {
    // In a window smaller than the base a quotient is 0, and without the lower bound of 1 the size
    // would be 0 too.
    int factor = std::max(1, std::min(windowW / base.w, windowH / base.h));
    return {0, 0, base.w * factor, base.h * factor};
}

}  // namespace

PixelRect DisplayBase(int modeWidth) {
    return {0, 0, modeWidth, modeWidth * 3 / 4};
}

PixelRect FitPicture(int modeWidth, int windowW, int windowH, ScaleRule rule) {
    PixelRect base = DisplayBase(modeWidth);
    PixelRect fit = rule == ScaleRule::kFit ? LargestFourByThree(windowW, windowH)
                                            : WholeFactor(base, windowW, windowH);
    // Both sizes are 4:3, so comparing the widths is enough.
    if (fit.w < base.w) fit = base;
    fit.x = (windowW - fit.w) / 2;
    fit.y = (windowH - fit.h) / 2;
    return fit;
}

bool ParseScaleRule(const char* name, ScaleRule* rule) {
    if (std::strcmp(name, "fit") == 0) {
        *rule = ScaleRule::kFit;
    } else if (std::strcmp(name, "whole") == 0) {
        *rule = ScaleRule::kWholeFactors;
    } else {
        // The caller's rule stays as it was.
        return false;
    }
    return true;
}

}  // namespace corvane::platform
