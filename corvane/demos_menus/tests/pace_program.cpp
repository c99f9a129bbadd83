// corvane_demos_menus_pace: runs one of the menu demonstrations alone on the real main and
// front ends, so that scripts can measure how much processor time it takes while it waits
// or animates (scripts/bench_demos_menus.sh). DEMO_CODE picks it: 36, 37, 106, 108 or 109.
#include <cstdlib>
#include <string>

#include "corvane/app/corvane_main.h"
#include "corvane/demos_menus/choice_grid_menu.h"
#include "corvane/demos_menus/scrolling_message.h"
#include "corvane/demos_menus/selective_choice_menu.h"
#include "corvane/demos_menus/slide_bar_meters.h"
#include "corvane/demos_menus/slide_control_centre.h"
#include "corvane/platform/platform.h"

namespace {

int RunDemo(corvane::platform::Platform& platform) {
    namespace demos = corvane::demos_menus;
    const char* code = std::getenv("DEMO_CODE");
    std::string which = code == nullptr ? "" : code;
    float numbers[3] = {0, 0, 0};
    platform.Text().KeyLegendOff();
    if (which == "36") demos::RunSelectiveChoiceMenu(platform, numbers[0], numbers[1], numbers[2]);
    if (which == "37") demos::RunScrollingMessage(platform);
    if (which == "106") demos::RunChoiceGridMenu(platform);
    if (which == "108") demos::RunSlideBarMeters(platform);
    if (which == "109") demos::RunSlideControlCentre(platform);
    return 0;
}

}  // namespace

int main() {
    return corvane::app::CorvaneMain(RunDemo);
}
