// Scales the picture to its place in the window so that every source row and column looks
// the same: each destination pixel is the average of the source pixels it covers, weighted
// by the share it covers (area sampling, the limit of sharp-bilinear scaling). A 720x400
// text picture stretched to 720x540 thus gives every font row 1.35 rows of weight, where
// nearest-neighbour scaling gave some rows two pixels and others one.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::platform {

// The source pixels one destination pixel covers along one axis: `count` pixels from
// `first`, with weights in 1/256 that add up to 256.
struct ScaleTaps {
    int first = 0;
    int count = 0;
    uint16_t weights[8] = {};  // more taps than fit only when shrinking below 1/6
};

// The taps of every destination pixel when `source` pixels are spread over `dest`.
std::vector<ScaleTaps> AxisTaps(int source, int dest);

// The destination pixels [*first, *last] that show anything of source pixels [from, to].
void DestSpan(const std::vector<ScaleTaps>& taps, int from, int to, int* first, int* last);

class PictureScaler {
  public:
    // Prepares the weights for a `sw` x `sh` picture shown as `dw` x `dh`.
    void Configure(int sw, int sh, int dw, int dh);
    bool ConfiguredFor(int sw, int sh, int dw, int dh) const;

    // Writes destination columns [x0, x1] and rows [y0, y1] of the scaled picture into
    // `dst`, whose rows are `dstPitch` pixels apart: destination pixel (x0, y0) goes to
    // dst[0]. Columns and rows outside the scaled picture are left out.
    void Scale(const uint32_t* src, uint32_t* dst, int dstPitch, int x0, int y0, int x1, int y1);

    const std::vector<ScaleTaps>& ColumnTaps() const { return columns_; }
    const std::vector<ScaleTaps>& RowTaps() const { return rows_; }

  private:
    void ScaleRow(const uint32_t* srcRow, uint32_t* out, int x0, int x1) const;

    int sw_ = 0, sh_ = 0, dw_ = 0, dh_ = 0;
    std::vector<ScaleTaps> columns_;
    std::vector<ScaleTaps> rows_;
    // Of an enlargement by a whole factor across: the one source column of each destination
    // column (empty otherwise).
    std::vector<int> singleColumns_;
    std::vector<uint32_t> scaledRows_;  // source rows scaled across, one per tap of a row
};

}  // namespace corvane::platform
