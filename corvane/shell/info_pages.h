// The nine items of the Info menu: which pages each shows, one after the other, and where.
#pragma once

#include "corvane/shell/menu_settings.h"

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::shell {

// Shows the pages of Info item `code` (1-9) in the waiting form; other codes show nothing.
void ShowInformation(platform::Platform& platform, const MenuSettings& settings, int code);

}  // namespace corvane::shell
