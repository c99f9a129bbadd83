#include "corvane/platform/web/canvas_layout.h"

#include <algorithm>

namespace corvane::platform::web {

CanvasLayout LayOutCanvas(int pictureW, int pictureH, int roomW, int roomH) {
    CanvasLayout layout;
    layout.place = FitPicture(pictureW, std::max(roomW, 1), std::max(roomH, 1));
    if (pictureW <= 0 || pictureH <= 0) return layout;
    // The smallest whole factor at which the picture covers its place in both directions.
    int across = (layout.place.w + pictureW - 1) / pictureW;
    int down = (layout.place.h + pictureH - 1) / pictureH;
    layout.factor = std::max({across, down, 1});
    return layout;
}

}  // namespace corvane::platform::web
