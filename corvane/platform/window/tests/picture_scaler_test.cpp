// The even scaler against an independent computation: each destination pixel must be the
// average of the source pixels it covers, weighted by the share covered (worked out here in
// floating point from the pixel intervals), and every source row and column must get the
// same share of the destination.
#include "corvane/platform/window/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace corvane::platform {
namespace {

// The share of destination pixel d (of `dest`) that source pixel i (of `source`) covers.
double Overlap(int i, int d, int source, int dest) {
    double begin = static_cast<double>(d) * source / dest, end = (d + 1.0) * source / dest;
    return std::max(0.0, std::min(end, i + 1.0) - std::max(begin, static_cast<double>(i))) * dest /
           source;
}

uint32_t Channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

std::vector<uint32_t> RandomPicture(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (uint32_t& p : pixels) p = 0xFF000000u | (random() & 0xFFFFFFu);
    return pixels;
}

struct SizeCase {
    int sw, sh, dw, dh;
};

class ScalerTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ScalerTest, EveryPixelIsTheAreaWeightedAverageOfWhatItCovers) {
    const SizeCase& c = GetParam();
    std::vector<uint32_t> src = RandomPicture(c.sw, c.sh, 7);
    const int pitch = c.dw + 3;
    std::vector<uint32_t> dst(static_cast<size_t>(pitch) * c.dh, 0x12345678u);
    PictureScaler scaler;
    scaler.Configure(c.sw, c.sh, c.dw, c.dh);
    scaler.Scale(src.data(), dst.data(), pitch, 0, 0, c.dw - 1, c.dh - 1);
    for (int y = 0; y < c.dh; ++y) {
        for (int x = 0; x < c.dw; ++x) {
            for (int shift : {0, 8, 16}) {
                double want = 0;
                for (int sy = 0; sy < c.sh; ++sy) {
                    double wy = Overlap(sy, y, c.sh, c.dh);
                    if (wy == 0) continue;
                    for (int sx = 0; sx < c.sw; ++sx) {
                        double wx = Overlap(sx, x, c.sw, c.dw);
                        want += wx * wy * Channel(src[sy * c.sw + sx], shift);
                    }
                }
                double got = Channel(dst[static_cast<size_t>(y) * pitch + x], shift);
                ASSERT_NEAR(got, want, 2.0) << x << "," << y << " shift " << shift;
            }
        }
        for (int x = c.dw; x < pitch; ++x) {
            ASSERT_EQ(dst[static_cast<size_t>(y) * pitch + x], 0x12345678u) << "wrote past the row";
        }
    }
}

// Each source row's share of the destination, from the weights the scaler uses.
std::vector<double> Shares(const std::vector<ScaleTaps>& taps, int source) {
    std::vector<double> share(source, 0.0);
    for (const ScaleTaps& t : taps) {
        int sum = 0;
        for (int i = 0; i < t.count; ++i) {
            share[t.first + i] += t.weights[i] / 256.0;
            sum += t.weights[i];
        }
        EXPECT_EQ(sum, 256);
    }
    return share;
}

TEST_P(ScalerTest, EverySourceRowAndColumnGetsTheSameShare) {
    const SizeCase& c = GetParam();
    for (auto [source, dest] : {std::pair{c.sw, c.dw}, std::pair{c.sh, c.dh}}) {
        std::vector<double> share = Shares(AxisTaps(source, dest), source);
        for (int i = 0; i < source; ++i) {
            EXPECT_NEAR(share[i], static_cast<double>(dest) / source, 0.02)
                << i << " of " << source;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScalerTest,
                         ::testing::Values(SizeCase{13, 7, 31, 17},     // up, fractional
                                           SizeCase{9, 8, 9, 11},       // 1.375 down the rows
                                           SizeCase{8, 6, 16, 18},      // whole factors
                                           SizeCase{20, 10, 7, 5},      // shrinking
                                           SizeCase{10, 10, 10, 10}));  // unchanged

// The text picture in the smallest window: 400 rows over 540, alternately white and black.
// The apparent height of each row, read off the result (an output row between a white and a
// black row is as bright as the white row's share of it), is 1.35 for every row; nearest
// neighbour scaling gave some rows 2 pixels and others 1.
TEST(PictureScaler, TextPictureRowsAllLookTheSameHeight) {
    const int sw = 720, sh = 400, dw = 720, dh = 540;
    std::vector<uint32_t> src(static_cast<size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y) {
        std::fill_n(src.begin() + static_cast<long>(y) * sw, sw, y % 2 ? 0xFF000000u : 0xFFFFFFFFu);
    }
    std::vector<uint32_t> dst(static_cast<size_t>(dw) * dh);
    PictureScaler scaler;
    scaler.Configure(sw, sh, dw, dh);
    scaler.Scale(src.data(), dst.data(), dw, 0, 0, dw - 1, dh - 1);
    std::vector<double> height(sh, 0.0);
    for (int y = 0; y < dh; ++y) {
        double white = Channel(dst[static_cast<size_t>(y) * dw + 100], 8) / 255.0;
        int top = y * sh / dh;  // the first source row this output row covers
        bool topWhite = top % 2 == 0;
        height[top] += topWhite ? white : 1 - white;
        if (top + 1 < sh) height[top + 1] += topWhite ? 1 - white : white;
    }
    auto [low, high] = std::minmax_element(height.begin(), height.end());
    EXPECT_NEAR(*low, 1.35, 0.02);
    EXPECT_NEAR(*high, 1.35, 0.02);
}

TEST(PictureScaler, PartOfThePictureIsScaledAsInTheWhole) {
    const int sw = 40, sh = 25, dw = 100, dh = 70;
    std::vector<uint32_t> src = RandomPicture(sw, sh, 3);
    std::vector<uint32_t> whole(dw * dh), part(dw * dh, 0);
    PictureScaler scaler;
    scaler.Configure(sw, sh, dw, dh);
    scaler.Scale(src.data(), whole.data(), dw, 0, 0, dw - 1, dh - 1);
    scaler.Scale(src.data(), part.data() + 10 * dw + 30, dw, 30, 10, 61, 44);
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            bool inside = x >= 30 && x <= 61 && y >= 10 && y <= 44;
            ASSERT_EQ(part[y * dw + x], inside ? whole[y * dw + x] : 0u) << x << "," << y;
        }
    }
}

// A change of source pixels [from, to] shows in exactly the destination span returned.
TEST(PictureScaler, DestSpanHoldsEveryPixelThatShowsTheChangedSource) {
    for (auto [source, dest] : {std::pair{400, 540}, std::pair{720, 1440}, std::pair{350, 480}}) {
        std::vector<ScaleTaps> taps = AxisTaps(source, dest);
        for (auto [from, to] :
             {std::pair{0, 0}, std::pair{17, 19}, std::pair{source - 1, source - 1}}) {
            int first = 0, last = 0;
            DestSpan(taps, from, to, &first, &last);
            for (int d = 0; d < dest; ++d) {
                bool shows = taps[d].first <= to && taps[d].first + taps[d].count - 1 >= from;
                EXPECT_EQ(shows, d >= first && d <= last) << source << "->" << dest << " d " << d;
            }
        }
    }
}

}  // namespace
}  // namespace corvane::platform
