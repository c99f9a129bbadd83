// The pull-down menu engine: paints the menu screen, follows the keys, keeps the date and
// time in the bar current, blanks the screen after three idle minutes when asked to, and
// returns the selection code of the chosen item. Esc ends the program.
#pragma once

#include <string>

#include "corvane/shell/menu_labels.h"
#include "corvane/shell/menu_settings.h"

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::shell {

// 10 x menu index (from 0) + item number (from 1). Leaves the colours foreground on
// background of the settings set.
int RunMenu(platform::Platform& platform, const MenuSettings& settings, const MenuLabels& labels,
            const std::string& title);

// The first letter of each title after its leading blanks, upper-cased.
std::string MenuLetters(const MenuLabels& labels);

// First-letter search: the 1-based position of `letter` in `letters`, searching after
// `position` first and then from the start; 0 when the letter is not there.
int FindMenuLetter(const std::string& letters, char letter, int position);

}  // namespace corvane::shell
