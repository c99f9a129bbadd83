/*
 * Computes the picture's rectangle in window pixels with integer arithmetic alone, starting from
 * the 4:3 base size.
 */
#include "corvane/platform/window/picture_fit.h"

#include <algorithm>

namespace corvane::platform {

PixelRect DisplayBase(int modeWidth) {
    return {0, 0, modeWidth, modeWidth * 3 / 4};
}

PixelRect FitPicture(int modeWidth, int windowW, int windowH) {
    PixelRect base = DisplayBase(modeWidth);
    PixelRect fit;
    // A 500x400 window and a 640-wide mode give 0, so the picture shrinks: 240000 <= 256000 picks
    // full width, 500x375 at y 12.
    int factor = std::min(windowW / base.w, windowH / base.h);
    if (factor >= 1) {
        fit.w = base.w * factor;
        fit.h = base.h * factor;
    } else if (windowW * base.h <= windowH * base.w) {
        fit.w = std::max(windowW, 1);
        fit.h = std::max(windowW * base.h / base.w, 1);
    } else {
        fit.h = std::max(windowH, 1);
        fit.w = std::max(windowH * base.w / base.h, 1);
    }
    fit.x = (windowW - fit.w) / 2;
    fit.y = (windowH - fit.h) / 2;
    return fit;
}

}  // namespace corvane::platform
