// The parts of a picture that differ from the picture shown before, as a few rectangles:
// of text pictures that both hold their cells' looks, the pixels that differ within runs of
// changed cells; else whole tiles of 32 x 16 pixels. A small change at one place (a ring
// turning at the screen's edges, a blinking cursor) thus costs only its own pixels, not the
// box around all the changes.
#pragma once

#include <vector>

#include "corvane/platform/display_picture.h"
#include "corvane/platform/window/picture_fit.h"

namespace corvane::platform {

constexpr int kChangeTileW = 32;
constexpr int kChangeTileH = 16;

// The changed cells or tiles of `now` against `shown` (both of the same size): the runs of
// changed ones in each band of 16 rows, a run joined to the one above it when they cover
// the same columns; a run of cells is then cut down to the box around its pixels that
// differ. Empty when nothing changed.
std::vector<PixelRect> ChangedRegions(const DisplayPicture& now, const DisplayPicture& shown);

// Copies `regions` of `from` into `to`, a picture of the same size, and its cells' looks.
void CopyRegions(const DisplayPicture& from, const std::vector<PixelRect>& regions,
                 DisplayPicture& to);

}  // namespace corvane::platform
