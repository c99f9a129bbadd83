// The scrolling message (code 37): a fixed line of text enters row 23 of the text screen at
// the right edge, scrolls left through the row and runs off at the left, one character per
// step, over whatever the screen shows; an inaudible tone paces the steps.
#pragma once

#include <string_view>

#include "corvane/platform/platform.h"

namespace corvane::demos_menus {

using corvane::platform::Platform;

// The message that scrolls by: 203 characters in capitals, ending with a blank.
extern const std::string_view kScrollMessage;

// Runs until the message has passed or ESC, then returns in the 80-column text mode.
void RunScrollingMessage(Platform& platform);

}  // namespace corvane::demos_menus
