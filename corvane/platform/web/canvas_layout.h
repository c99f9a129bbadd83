// Where the picture goes on the page, by the window's rules (picture_fit.h): its 4:3 place
// in the room the page has, and the whole factor by which the canvas enlarges the picture
// before the browser reduces it smoothly to that place, so that every pixel row of the
// picture gets the same weight. A page cannot keep a smallest size as the window does: in
// a smaller room the picture is reduced to fit instead of being cut.
#pragma once

#include "corvane/platform/window/picture_fit.h"

namespace corvane::platform::web {

struct CanvasLayout {
    PixelRect place;  // in device pixels of the room
    int factor = 1;   // the canvas holds the picture at factor x its size
};

// For a `pictureW` x `pictureH` picture in a room of `roomW` x `roomH` device pixels.
CanvasLayout LayOutCanvas(int pictureW, int pictureH, int roomW, int roomH,
                          ScaleRule rule = ScaleRule::kFit);

}  // namespace corvane::platform::web
