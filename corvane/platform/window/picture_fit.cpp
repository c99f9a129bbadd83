#include "corvane/platform/window/picture_fit.h"

#include <algorithm>
#include <vector>

namespace corvane::platform {

PixelRect DisplayBase(int modeWidth) {
    return {0, 0, modeWidth, modeWidth * 3 / 4};
}

PixelRect FitPicture(int modeWidth, int windowW, int windowH) {
    PixelRect base = DisplayBase(modeWidth);
    PixelRect fit;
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

namespace corvane::platform {

void ScalePixels(const uint32_t* src, int sw, int sh, uint32_t* dst, int dstPitch, int dw, int dh) {
    std::vector<int> column(dw);
    for (int x = 0; x < dw; ++x) column[x] = SourceIndex(x, sw, dw);
    int previousRow = -1;
    for (int y = 0; y < dh; ++y) {
        int row = SourceIndex(y, sh, dh);
        uint32_t* out = dst + static_cast<long long>(y) * dstPitch;
        if (row == previousRow) {
            std::copy(out - dstPitch, out - dstPitch + dw, out);
            continue;
        }
        const uint32_t* in = src + static_cast<long long>(row) * sw;
        for (int x = 0; x < dw; ++x) out[x] = in[column[x]];
        previousRow = row;
    }
}

}  // namespace corvane::platform
