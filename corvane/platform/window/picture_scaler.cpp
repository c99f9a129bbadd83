#include "corvane/platform/window/picture_scaler.h"

#include <algorithm>

namespace corvane::platform {
namespace {

// Blends pixels 0xAARRGGBB with weights in 1/256 adding up to 256; the result is opaque.
// Red and blue share one multiplication: their lanes stay below 2^16 apart.
struct Blend {
    uint32_t redBlue = 0;
    uint32_t green = 0;
    void Add(uint32_t pixel, uint32_t weight) {
        redBlue += (pixel & 0x00FF00FFu) * weight;
        green += (pixel & 0x0000FF00u) * weight;
    }
    uint32_t Result() const {
        return 0xFF000000u | (((redBlue + 0x00800080u) >> 8) & 0x00FF00FFu) |
               (((green + 0x00008000u) >> 8) & 0x0000FF00u);
    }
};

// Two pixels blended, as Blend does it: the case of every blended pixel of an enlargement.
inline uint32_t BlendTwo(uint32_t a, uint32_t b, uint32_t weightA, uint32_t weightB) {
    uint32_t redBlue = (a & 0x00FF00FFu) * weightA + (b & 0x00FF00FFu) * weightB;
    uint32_t green = (a & 0x0000FF00u) * weightA + (b & 0x0000FF00u) * weightB;
    return 0xFF000000u | (((redBlue + 0x00800080u) >> 8) & 0x00FF00FFu) |
           (((green + 0x00008000u) >> 8) & 0x0000FF00u);
}

// Row `a` and row `b` blended into `out` (a loop the compiler turns into vector code).
void BlendRows(const uint32_t* a, const uint32_t* b, uint32_t weightA, uint32_t weightB,
               uint32_t* out, int width) {
    for (int x = 0; x < width; ++x) out[x] = BlendTwo(a[x], b[x], weightA, weightB);
}

}  // namespace

// Destination pixel d covers source coordinates [d * source, (d + 1) * source) in units of
// 1/dest of a source pixel; source pixel i covers [i * dest, (i + 1) * dest).
std::vector<ScaleTaps> AxisTaps(int source, int dest) {
    std::vector<ScaleTaps> taps(std::max(dest, 0));
    for (int d = 0; d < dest; ++d) {
        long long begin = static_cast<long long>(d) * source, end = begin + source;
        ScaleTaps& t = taps[d];
        t.first = static_cast<int>(begin / dest);
        int given = 0;
        for (long long i = t.first; i * dest < end && t.count < 8; ++i) {
            long long overlap = std::min(end, (i + 1) * dest) - std::max(begin, i * dest);
            int weight = static_cast<int>((overlap * 256 + source / 2) / source);
            t.weights[t.count++] = static_cast<uint16_t>(weight);
            given += weight;
        }
        // Rounding must not lose or add weight: the largest tap takes the difference.
        uint16_t* largest = std::max_element(t.weights, t.weights + t.count);
        *largest = static_cast<uint16_t>(*largest + 256 - given);
    }
    return taps;
}

// Both the first and the last source pixel of the taps grow with the destination pixel.
void DestSpan(const std::vector<ScaleTaps>& taps, int from, int to, int* first, int* last) {
    auto begin = std::partition_point(taps.begin(), taps.end(), [from](const ScaleTaps& t) {
        return t.first + t.count - 1 < from;
    });
    auto end =
        std::partition_point(begin, taps.end(), [to](const ScaleTaps& t) { return t.first <= to; });
    if (begin == end) {
        *first = static_cast<int>(taps.size());
        *last = -1;
        return;
    }
    *first = static_cast<int>(begin - taps.begin());
    *last = static_cast<int>(end - taps.begin()) - 1;
}

void PictureScaler::Configure(int sw, int sh, int dw, int dh) {
    sw_ = sw;
    sh_ = sh;
    dw_ = dw;
    dh_ = dh;
    columns_ = AxisTaps(sw, dw);
    rows_ = AxisTaps(sh, dh);
    singleColumns_.clear();
    bool single = std::all_of(columns_.begin(), columns_.end(),
                              [](const ScaleTaps& t) { return t.count == 1; });
    if (!single) return;
    for (const ScaleTaps& t : columns_) singleColumns_.push_back(t.first);
}

bool PictureScaler::ConfiguredFor(int sw, int sh, int dw, int dh) const {
    return sw == sw_ && sh == sh_ && dw == dw_ && dh == dh_;
}

void PictureScaler::ScaleRow(const uint32_t* srcRow, uint32_t* out, int x0, int x1) const {
    if (!singleColumns_.empty()) {
        const int* from = singleColumns_.data();
        for (int x = x0; x <= x1; ++x) out[x - x0] = srcRow[from[x]];
        return;
    }
    for (int x = x0; x <= x1; ++x) {
        const ScaleTaps& t = columns_[x];
        if (t.count == 1) {
            out[x - x0] = srcRow[t.first];
            continue;
        }
        if (t.count == 2) {
            out[x - x0] =
                BlendTwo(srcRow[t.first], srcRow[t.first + 1], t.weights[0], t.weights[1]);
            continue;
        }
        Blend blend;
        for (int i = 0; i < t.count; ++i) blend.Add(srcRow[t.first + i], t.weights[i]);
        out[x - x0] = blend.Result();
    }
}

void PictureScaler::Scale(const uint32_t* src, uint32_t* dst, int dstPitch, int x0, int y0, int x1,
                          int y1) {
    if (x0 < 0 || y0 < 0) {
        dst += static_cast<long long>(std::max(-y0, 0)) * dstPitch + std::max(-x0, 0);
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
    }
    x1 = std::min(x1, dw_ - 1);
    y1 = std::min(y1, dh_ - 1);
    if (x0 > x1 || y0 > y1) return;
    int width = x1 - x0 + 1;
    // Source rows scaled across, kept in slot (row % 8): a destination row uses at most 8
    // consecutive source rows, and the next one mostly the same.
    scaledRows_.resize(static_cast<size_t>(width) * 8);
    int slotRow[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // At the picture's own width (the text picture at factor 1) a source row needs no
    // scaling across: it is read where it is.
    const bool sameWidth = sw_ == dw_;
    auto scaled = [&](int row) -> const uint32_t* {
        if (sameWidth) return src + static_cast<long long>(row) * sw_ + x0;
        uint32_t* slot = scaledRows_.data() + static_cast<size_t>(row % 8) * width;
        if (slotRow[row % 8] != row)
            ScaleRow(src + static_cast<long long>(row) * sw_, slot, x0, x1);
        slotRow[row % 8] = row;
        return slot;
    };
    for (int y = y0; y <= y1; ++y) {
        const ScaleTaps& t = rows_[y];
        uint32_t* out = dst + static_cast<long long>(y - y0) * dstPitch;
        if (t.count == 1) {
            std::copy_n(scaled(t.first), width, out);
            continue;
        }
        if (t.count == 2) {
            const uint32_t* upper = scaled(t.first);
            BlendRows(upper, scaled(t.first + 1), t.weights[0], t.weights[1], out, width);
            continue;
        }
        const uint32_t* in[8];
        for (int i = 0; i < t.count; ++i) in[i] = scaled(t.first + i);
        for (int x = 0; x < width; ++x) {
            Blend blend;
            for (int i = 0; i < t.count; ++i) blend.Add(in[i][x], t.weights[i]);
            out[x] = blend.Result();
        }
    }
}

}  // namespace corvane::platform
