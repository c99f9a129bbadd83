#include "corvane/platform/web/canvas_layout.h"

#include <algorithm>

namespace corvane::platform::web {

namespace {

// The largest place of the picture's 4:3 shape that the room holds, centred.
PixelRect Reduced(int pictureW, int roomW, int roomH) {
    PixelRect base = DisplayBase(pictureW);
    PixelRect place;
    place.w = std::max(1, std::min(roomW, roomH * base.w / base.h));
    place.h = std::max(1, place.w * base.h / base.w);
    place.x = (roomW - place.w) / 2;
    place.y = (roomH - place.h) / 2;
    return place;
}

}  // namespace

CanvasLayout LayOutCanvas(int pictureW, int pictureH, int roomW, int roomH, ScaleRule rule) {
    CanvasLayout layout;
    roomW = std::max(roomW, 1);
    roomH = std::max(roomH, 1);
    layout.place = FitPicture(pictureW, roomW, roomH, rule);
    if (layout.place.w > roomW || layout.place.h > roomH) {
        layout.place = Reduced(pictureW, roomW, roomH);
    }
    if (pictureW <= 0 || pictureH <= 0) return layout;
    // The smallest whole factor at which the picture covers its place in both directions.
    int across = (layout.place.w + pictureW - 1) / pictureW;
    int down = (layout.place.h + pictureH - 1) / pictureH;
    layout.factor = std::max({across, down, 1});
    return layout;
}

}  // namespace corvane::platform::web
