// Screen blanking of the menu: two beeps, a black screen and the "...Press Any Key..."
// message moving to a random place once per clock second until a key is pressed.
#pragma once

#include "corvane/shell/menu_settings.h"

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::shell {

// Returns after the key that ends blanking has been read (the key is not used). The
// random numbers are reseeded with `boxColumn` before each move.
void BlankScreen(platform::Platform& platform, const MenuSettings& settings, int boxColumn);

}  // namespace corvane::shell
