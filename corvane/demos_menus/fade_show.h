// The fade show (code 107): spheres, stripes, nested frames and a spectrum drawn once in the
// 320x200 256-colour mode with graded palette entries, then faded and cycled by rewriting the
// palette. Keys only shorten its timed pauses.
#pragma once

#include <string_view>

#include "corvane/platform/platform.h"

namespace corvane::demos_menus {

using corvane::platform::Platform;

// The line under "THE END".
constexpr std::string_view kFadeShowCredits = "VELMORA MENU SHELL - PALETTE FADE SHOW";

// Runs the nineteen steps once and returns in the 80-column text mode.
void RunFadeShow(Platform& platform);

}  // namespace corvane::demos_menus
