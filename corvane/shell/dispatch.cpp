#include "corvane/shell/dispatch.h"

#include <exception>
#include <optional>
#include <string>

#include "corvane/clock_calendar/calendar.h"
#include "corvane/clock_calendar/chiming_clock.h"
#include "corvane/demos_graphics/button_grid.h"
#include "corvane/demos_graphics/graphics_demo.h"
#include "corvane/demos_graphics/invoice_form.h"
#include "corvane/demos_graphics/key_identification.h"
#include "corvane/demos_graphics/level_meters.h"
#include "corvane/demos_graphics/pyramid_intro.h"
#include "corvane/demos_graphics/slide_controls.h"
#include "corvane/demos_menus/choice_grid_menu.h"
#include "corvane/demos_menus/colour_ball.h"
#include "corvane/demos_menus/colour_viewer.h"
#include "corvane/demos_menus/fade_show.h"
#include "corvane/demos_menus/oscilloscope.h"
#include "corvane/demos_menus/scrolling_message.h"
#include "corvane/demos_menus/selective_choice_menu.h"
#include "corvane/demos_menus/slide_bar_meters.h"
#include "corvane/demos_menus/slide_control_centre.h"
#include "corvane/platform/platform.h"
#include "corvane/shell/info_pages.h"
#include "corvane/shell/os_functions.h"
#include "corvane/shell/page_store.h"
#include "corvane/shell/run_menu.h"
#include "corvane/shell/settings_editor.h"
#include "corvane/shell/settings_file.h"

namespace corvane::shell {
namespace {

constexpr const char* kWriteFailure = "Path/File access error";

// Reads "Menu.dat"; a file that cannot be read takes the recovery: the defaults are used
// and written back. A failure to write them comes while the recovery runs, so it ends the
// program.
MenuSettings LoadSettings(platform::Platform& platform) {
    if (std::optional<MenuSettings> read = ReadSettingsFile(kSettingsFileName)) return *read;
    MenuSettings defaults;
    platform.TakeRecovery();  // just armed, so this use always succeeds
    if (!WriteSettingsFile(kSettingsFileName, defaults)) platform.EndWithFailure(kWriteFailure);
    return defaults;
}

// After a failure the screen may be in any mode; the menu needs the 80-column text mode.
void BackToTextMode(platform::Platform& platform) {
    platform::TextScreen& screen = platform.Text();
    if (screen.InGraphicsMode() || screen.Columns() != 80) screen.SetMode(80);
}

}  // namespace

void ShowExitScreen(platform::Platform& platform) {
    platform::TextScreen& screen = platform.Text();
    screen.Cls();
    const std::string stars(69, '*');
    const char* lines[4] = {stars.c_str(), "Thank you for trying the Velmora. ", kMakerLine,
                            stars.c_str()};
    for (int i = 0; i < 4; ++i) {
        screen.Locate(10 + i, 6);
        screen.Print(lines[i], true);
    }
    platform.EndProgram(0);
}

void Dispatch(platform::Platform& platform, ShellState& state, int code) {
    if (code >= 1 && code <= 9) return ShowInformation(platform, state.settings, code);
    if (code >= 11 && code <= 19) return EditSettings(platform, state.settings, code);
    if (code == 21 || code == 111) ShowExitScreen(platform);
    if (IsOsFunction(code)) return RunOsFunction(platform, code);
    if (code == 31) return clock_calendar::RunCalendar(platform);
    if (code == 32) return clock_calendar::RunChimingClock(platform);
    if (code == 33) return demos_graphics::RunSlideControls(platform);
    if (code == 34) return demos_graphics::RunButtonGrid(platform);
    if (code == 35) return demos_menus::RunColourViewer(platform);
    if (code == 38) return demos_graphics::RunKeyIdentification(platform);
    if (code == 39) return demos_menus::RunOscilloscope(platform);
    if (code == 85) return demos_graphics::RunLevelMeters(platform);
    if (code == 86) return demos_graphics::ShowInvoiceForm(platform);
    if (code == 87) return demos_graphics::RunGraphicsDemo(platform);
    if (code == 88) return demos_graphics::RunPyramidIntro(platform);
    if (code == 89) return demos_menus::RunColourBall(platform);
    if (code == 107) return demos_menus::RunFadeShow(platform);
    if (code == 36)
        return demos_menus::RunSelectiveChoiceMenu(platform, state.demoNumbers[0],
                                                   state.demoNumbers[1], state.demoNumbers[2]);
    if (code == 37) return demos_menus::RunScrollingMessage(platform);
    if (code == 106) return demos_menus::RunChoiceGridMenu(platform);
    if (code == 108) return demos_menus::RunSlideBarMeters(platform);
    if (code == 109) return demos_menus::RunSlideControlCentre(platform);
    // The empty slots and codes not in the table have no function here:
    // the menu comes back at once.
}

void RunShell(platform::Platform& platform) {
    ShellState state;
    state.labels = MakeMenuLabels();
    platform.ArmFailureTrap();
    state.settings = LoadSettings(platform);
    const std::string title = kMenuBarTitle;
    platform.Text().KeyLegendOff();
    for (;;) {
        try {
            int code = RunMenu(platform, state.settings, state.labels, title);
            platform::ProgramRun run(platform);
            Dispatch(platform, state, code);
        } catch (const std::exception& failure) {
            if (!platform.TakeRecovery()) platform.EndWithFailure(failure.what());
            state.settings = MenuSettings{};
            BackToTextMode(platform);
        }
    }
}

}  // namespace corvane::shell
