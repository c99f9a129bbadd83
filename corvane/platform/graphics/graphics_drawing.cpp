// GraphicsScreen drawing: points, lines, boxes and circles, clipped to the viewport.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/graphics/pixel_rounding.h"

namespace corvane::platform {
namespace {

// Radii are held below this so that the ellipse arithmetic stays within 64 bits.
constexpr int kRadiusLimit = 16383;

int64_t CeilDiv(int64_t numerator, int64_t denominator) {
    return (numerator + denominator - 1) / denominator;  // both positive
}

// A coordinate that is not a number makes the whole shape undrawable.
bool AnyNan(float a, float b, float c = 0, float d = 0) {
    return std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d);
}

int RoundRadius(float radius) {
    if (!(radius < kRadiusLimit)) return kRadiusLimit;
    return std::max(0, RoundHalfEven(radius));
}

// A line walked along its major axis: pixel k (0..length) lies k steps from the start along
// the major axis and m(k) = round(k * rise / length) steps along the minor one, halves away
// from the start. The walk is limited to the steps whose pixels lie in [majorLo, majorHi] x
// [minorLo, minorHi], so a long line off the screen costs nothing.
struct LineWalk {
    int major0, minor0;
    int64_t length, rise;
    int minorSign;
    int majorLo, majorHi, minorLo, minorHi;
};

// The first and last step of `walk` inside its limits; false when there is none.
bool VisibleSteps(const LineWalk& walk, int64_t& first, int64_t& last) {
    first = std::max<int64_t>(0, walk.majorLo - walk.major0);
    last = std::min<int64_t>(walk.length, walk.majorHi - walk.major0);
    int64_t mLo = walk.minorSign > 0 ? walk.minorLo - walk.minor0 : walk.minor0 - walk.minorHi;
    int64_t mHi = walk.minorSign > 0 ? walk.minorHi - walk.minor0 : walk.minor0 - walk.minorLo;
    mLo = std::max<int64_t>(mLo, 0);
    mHi = std::min<int64_t>(mHi, walk.rise);
    if (mLo > mHi || first > last) return false;
    // m(k) >= mLo  <=>  k >= (2 length mLo - length) / (2 rise)
    if (mLo > 0)
        first = std::max(first, CeilDiv(2 * walk.length * mLo - walk.length, 2 * walk.rise));
    // m(k) <= mHi  <=>  k < (2 length (mHi + 1) - length) / (2 rise)
    if (mHi < walk.rise) {
        last =
            std::min(last, CeilDiv(2 * walk.length * (mHi + 1) - walk.length, 2 * walk.rise) - 1);
    }
    return first <= last;
}

}  // namespace

void GraphicsScreen::Pset(float x, float y, int colour) {
    if (AnyNan(x, y)) return;
    PlotClipped(ToPixelX(x), ToPixelY(y), static_cast<uint8_t>(NormalizeColour(colour)));
    currentX_ = x;
    currentY_ = y;
    Touch();
}

void GraphicsScreen::Line(float x1, float y1, float x2, float y2, int colour) {
    if (AnyNan(x1, y1, x2, y2)) return;
    DrawLine(ToPixelX(x1), ToPixelY(y1), ToPixelX(x2), ToPixelY(y2),
             static_cast<uint8_t>(NormalizeColour(colour)));
    currentX_ = x2;
    currentY_ = y2;
    Touch();
}

void GraphicsScreen::LineTo(float x, float y, int colour) {
    Line(currentX_, currentY_, x, y, colour);
}

void GraphicsScreen::Box(float x1, float y1, float x2, float y2, int colour) {
    if (AnyNan(x1, y1, x2, y2)) return;
    auto c = static_cast<uint8_t>(NormalizeColour(colour));
    int left = ToPixelX(x1), top = ToPixelY(y1), right = ToPixelX(x2), bottom = ToPixelY(y2);
    DrawSpan(top, left, right, c);
    DrawSpan(bottom, left, right, c);
    DrawColumn(left, top, bottom, c);
    DrawColumn(right, top, bottom, c);
    currentX_ = x2;
    currentY_ = y2;
    Touch();
}

void GraphicsScreen::BoxTo(float x, float y, int colour) {
    Box(currentX_, currentY_, x, y, colour);
}

void GraphicsScreen::FilledBox(float x1, float y1, float x2, float y2, int colour) {
    if (AnyNan(x1, y1, x2, y2)) return;
    int px1 = ToPixelX(x1), py1 = ToPixelY(y1), px2 = ToPixelX(x2), py2 = ToPixelY(y2);
    Rect rect{std::min(px1, px2), std::min(py1, py2), std::max(px1, px2), std::max(py1, py2)};
    FillRect(rect, static_cast<uint8_t>(NormalizeColour(colour)));
    currentX_ = x2;
    currentY_ = y2;
}

void GraphicsScreen::FilledBoxTo(float x, float y, int colour) {
    FilledBox(currentX_, currentY_, x, y, colour);
}

void GraphicsScreen::Circle(float x, float y, float radius, int colour,
                            std::optional<float> aspect) {
    if (AnyNan(x, y, radius)) return;
    currentX_ = x;
    currentY_ = y;
    float r = PixelRadius(radius);
    if (!(r >= 0)) return;
    float a = aspect && !std::isnan(*aspect)
                  ? std::fabs(*aspect)
                  : 4.0f / 3.0f * static_cast<float>(height_) / static_cast<float>(width_);
    int rx = a < 1 ? RoundRadius(r) : RoundRadius(r / a);
    int ry = a < 1 ? RoundRadius(r * a) : RoundRadius(r);
    DrawEllipse(ToPixelX(x), ToPixelY(y), rx, ry, static_cast<uint8_t>(NormalizeColour(colour)));
    Touch();
}

void GraphicsScreen::PlotClipped(int x, int y, uint8_t colour) {
    if (x < clip_.left || x > clip_.right || y < clip_.top || y > clip_.bottom) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void GraphicsScreen::DrawSpan(int y, int x1, int x2, uint8_t colour) {
    if (y < clip_.top || y > clip_.bottom) return;
    int left = std::max(std::min(x1, x2), clip_.left);
    int right = std::min(std::max(x1, x2), clip_.right);
    if (left > right) return;
    std::memset(&pixels_[static_cast<size_t>(y) * width_ + left], colour, right - left + 1);
}

void GraphicsScreen::DrawColumn(int x, int y1, int y2, uint8_t colour) {
    if (x < clip_.left || x > clip_.right) return;
    int top = std::max(std::min(y1, y2), clip_.top);
    int bottom = std::min(std::max(y1, y2), clip_.bottom);
    for (int y = top; y <= bottom; ++y) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void GraphicsScreen::FillRect(Rect rect, uint8_t colour) {
    int left = std::max(rect.left, clip_.left);
    int right = std::min(rect.right, clip_.right);
    int top = std::max(rect.top, clip_.top);
    int bottom = std::min(rect.bottom, clip_.bottom);
    if (left > right || top > bottom) return;
    size_t count = static_cast<size_t>(right - left + 1);
    if (count == static_cast<size_t>(width_)) {  // whole rows: one block
        std::memset(&pixels_[static_cast<size_t>(top) * width_], colour,
                    count * (bottom - top + 1));
    } else {
        for (int y = top; y <= bottom; ++y) {
            std::memset(&pixels_[static_cast<size_t>(y) * width_ + left], colour, count);
        }
    }
    Touch();
}

void GraphicsScreen::DrawLine(int x1, int y1, int x2, int y2, uint8_t colour) {
    if (y1 == y2) return DrawSpan(y1, x1, x2, colour);
    if (x1 == x2) return DrawColumn(x1, y1, y2, colour);
    bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
    // Walk from the end with the smaller major coordinate, so both directions give the
    // same pixels.
    if (xMajor ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    LineWalk walk;
    if (xMajor) {
        walk = {x1,         y1,          x2 - x1,   std::abs(y2 - y1), y2 > y1 ? 1 : -1,
                clip_.left, clip_.right, clip_.top, clip_.bottom};
    } else {
        walk = {y1,        x1,           y2 - y1,    std::abs(x2 - x1), x2 > x1 ? 1 : -1,
                clip_.top, clip_.bottom, clip_.left, clip_.right};
    }
    int64_t first, last;
    if (!VisibleSteps(walk, first, last)) return;

    int64_t twoLength = 2 * walk.length;
    int64_t twoRise = 2 * walk.rise;
    int64_t numerator = 2 * first * walk.rise + walk.length;
    int64_t minor = numerator / twoLength;
    int64_t error = numerator % twoLength;
    int64_t majorPixel = walk.major0 + first;
    int64_t minorPixel = walk.minor0 + walk.minorSign * minor;
    ptrdiff_t majorStride = xMajor ? 1 : width_;
    ptrdiff_t minorStride = (xMajor ? width_ : 1) * walk.minorSign;
    ptrdiff_t index = xMajor ? minorPixel * width_ + majorPixel : majorPixel * width_ + minorPixel;
    uint8_t* pixels = pixels_.data();
    for (int64_t k = first; k <= last; ++k) {
        pixels[index] = colour;
        index += majorStride;
        error += twoRise;
        if (error >= twoLength) {
            error -= twoLength;
            index += minorStride;
        }
    }
}

void GraphicsScreen::DrawEllipse(int cx, int cy, int rx, int ry, uint8_t colour) {
    if (cx + rx < clip_.left || cx - rx > clip_.right || cy + ry < clip_.top ||
        cy - ry > clip_.bottom) {
        return;
    }
    if (ry == 0) return DrawSpan(cy, cx - rx, cx + rx, colour);
    if (rx == 0) return DrawColumn(cx, cy - ry, cy + ry, colour);
    auto plot4 = [&](int64_t x, int64_t y) {
        PlotClipped(static_cast<int>(cx + x), static_cast<int>(cy + y), colour);
        PlotClipped(static_cast<int>(cx - x), static_cast<int>(cy + y), colour);
        PlotClipped(static_cast<int>(cx + x), static_cast<int>(cy - y), colour);
        PlotClipped(static_cast<int>(cx - x), static_cast<int>(cy - y), colour);
    };
    // Midpoint ellipse; the decision values are kept four times larger to stay whole.
    const int64_t a2 = int64_t{rx} * rx;
    const int64_t b2 = int64_t{ry} * ry;
    int64_t x = 0;
    int64_t y = ry;
    int64_t stepX = 0;           // 2 b2 x
    int64_t stepY = 2 * a2 * y;  // 2 a2 y
    int64_t decision = 4 * b2 - 4 * a2 * ry + a2;
    while (stepX < stepY) {  // where the slope is below 1: step x, sometimes y
        plot4(x, y);
        ++x;
        stepX += 2 * b2;
        if (decision < 0) {
            decision += 4 * (b2 + stepX);
        } else {
            --y;
            stepY -= 2 * a2;
            decision += 4 * (b2 + stepX - stepY);
        }
    }
    decision = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    int64_t tipX = 0;  // how far the row through the centre reached
    while (y >= 0) {   // where the slope is above 1: step y, sometimes x
        plot4(x, y);
        if (y == 0) tipX = x;
        --y;
        stepY -= 2 * a2;
        if (decision > 0) {
            decision += 4 * (a2 - stepY);
        } else {
            ++x;
            stepX += 2 * b2;
            decision += 4 * (a2 - stepY + stepX);
        }
    }
    // A flat ellipse leaves the second loop before x reaches rx: close it to its tips.
    if (tipX < rx) {
        DrawSpan(cy, static_cast<int>(cx + tipX), cx + rx, colour);
        DrawSpan(cy, cx - rx, static_cast<int>(cx - tipX), colour);
    }
}

}  // namespace corvane::platform
