// The highlight multiple-choice menu with 68 choices (code 106): a grid of choices in four
// framed columns in the 640x350 graphics mode, one highlighted and named on the status line
// with the live time and date; an inaudible tone paces the repaint.
#pragma once

#include <string>

#include "corvane/platform/platform.h"

namespace corvane::demos_menus {

using corvane::platform::Platform;

// Runs until ESC and returns in the 80-column text mode.
void RunChoiceGridMenu(Platform& platform);

// The texts of choice n (1-68): in the grid, highlighted, and on the status line.
std::string ChoiceNormalText(int n);
std::string ChoiceHighlightedText(int n);
std::string ChoiceStatusText(int n);

}  // namespace corvane::demos_menus
