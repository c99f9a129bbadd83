#include "corvane/platform/window/picture_fit.h"

#include <algorithm>
#include <vector>

namespace corvane {

PixelRect DisplayBase(int mode_width) {
    return {0, 0, mode_width, mode_width * 3 / 4};
}

PixelRect FitPicture(int mode_width, int window_w, int window_h) {
    PixelRect base = DisplayBase(mode_width);
    PixelRect fit;
    int factor = std::min(window_w / base.w, window_h / base.h);
    if (factor >= 1) {
        fit.w = base.w * factor;
        fit.h = base.h * factor;
    } else if (window_w * base.h <= window_h * base.w) {
        fit.w = std::max(window_w, 1);
        fit.h = std::max(window_w * base.h / base.w, 1);
    } else {
        fit.h = std::max(window_h, 1);
        fit.w = std::max(window_h * base.w / base.h, 1);
    }
    fit.x = (window_w - fit.w) / 2;
    fit.y = (window_h - fit.h) / 2;
    return fit;
}

}  // namespace corvane

namespace corvane {

void ScalePixels(const uint32_t* src, int sw, int sh, uint32_t* dst, int dst_pitch, int dw,
                 int dh) {
    std::vector<int> column(dw);
    for (int x = 0; x < dw; ++x) column[x] = SourceIndex(x, sw, dw);
    int previous_row = -1;
    for (int y = 0; y < dh; ++y) {
        int row = SourceIndex(y, sh, dh);
        uint32_t* out = dst + static_cast<long long>(y) * dst_pitch;
        if (row == previous_row) {
            std::copy(out - dst_pitch, out - dst_pitch + dw, out);
            continue;
        }
        const uint32_t* in = src + static_cast<long long>(row) * sw;
        for (int x = 0; x < dw; ++x) out[x] = in[column[x]];
        previous_row = row;
    }
}

}  // namespace corvane
