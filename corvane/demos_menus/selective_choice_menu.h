// The highlighted selective multiple-choice menu (code 36): four screens of 18 options in the
// 640x350 graphics mode, a highlight moved with Left/Right, values stepped with Up/Down through
// one counter shared by every option, and a live background-colour chooser on screen 1.
#pragma once

#include "corvane/platform/platform.h"

namespace corvane::demos_menus {

using corvane::platform::Platform;

// Runs until ESC. `screenNumber`, `optionNumber` and `pickCounter` are the caller's numbers:
// they are set to 1 on entry and serve as the menu's working state while it runs.
void RunSelectiveChoiceMenu(Platform& platform, float& screenNumber, float& optionNumber,
                            float& pickCounter);

}  // namespace corvane::demos_menus
