#include "corvane/shell/menu_settings.h"

#include "corvane/platform/numeric.h"

namespace corvane {

PaintColours ColoursOf(const MenuSettings& settings) {
    return {RoundHalfEven(settings.foreGround), RoundHalfEven(settings.backGround),
            RoundHalfEven(settings.highLite)};
}

int MenuRow(const MenuSettings& settings, int offset) {
    return RoundHalfEven(settings.topPosition + static_cast<float>(offset));
}

}  // namespace corvane
