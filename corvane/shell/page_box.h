// The page box: a framed, shadowed box drawn over whatever is on the screen, holding one
// page of the page store, in the colours of the menu settings. The Info pages wait for a
// key in it; the settings prompts write into it and read their answer.
#pragma once

#include "corvane/shell/menu_settings.h"
#include "corvane/shell/page_store.h"

namespace corvane::platform {
class Platform;
}  // namespace corvane::platform

namespace corvane::shell {

enum class PageForm {
    kWaiting,  // " press a key " in the bottom border, waits for one key
    kPlain,    // a plain bottom border, returns at once
};

// Draws the box from `topRow` (rows topRow .. topRow + height + 2, columns 7-72) and the
// page's lines. Leaves the colours background on foreground of the settings set.
void ShowPageBox(platform::Platform& platform, const MenuSettings& settings, PageId page,
                 int topRow, PageForm form);

}  // namespace corvane::shell
