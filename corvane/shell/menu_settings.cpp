/*
 * Rounds the float settings to the whole colours and screen rows that painting needs.
 */
#include "corvane/shell/menu_settings.h"

#include "corvane/platform/numeric.h"

namespace corvane::shell {

PaintColours ColoursOf(const MenuSettings& settings) {
    return {platform::RoundHalfEven(settings.foreGround),
            platform::RoundHalfEven(settings.backGround),
            platform::RoundHalfEven(settings.highLite)};
}

int MenuRow(const MenuSettings& settings, int offset) {
    // Rounding T = 2.5 before adding 1 would give row 3 instead of 4.
    return platform::RoundHalfEven(settings.topPosition + static_cast<float>(offset));
}

}  // namespace corvane::shell
