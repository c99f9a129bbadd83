/*
 * Prepares the shell's state once, then loops: the menu returns a selection code, and the table
 * row covering that code supplies the function to run. All entries share one signature, so small
 * adapters fit the programs that want only the platform, the settings or the slots. One ShellState
 * lives through the whole loop and is handed to the entries by reference, so what one of them
 * changes there is still in place for the next. Standard exceptions thrown inside a turn of the
 * loop are caught there, and the exit entry leaves by ending the program.
 */
#include "corvane/shell/dispatch.h"

#include <algorithm>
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
#include "corvane/platform/utf8_text.h"
#include "corvane/shell/info_pages.h"
#include "corvane/shell/os_functions.h"
#include "corvane/shell/page_store.h"
#include "corvane/shell/run_menu.h"
#include "corvane/shell/settings_editor.h"
#include "corvane/shell/settings_file.h"
#include "corvane/shell/slot_programs.h"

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
    std::string why;
    if (!WriteSettingsFile(kSettingsFileName, defaults, &why))
        platform.EndWithFailure(kWriteFailure, why);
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
        // The lines take rows 10 to 13; 69 stars from column 6 end at column 74.
        screen.PrintAt(10 + i, 6, lines[i], true);
    }
    // This function is declared [[noreturn]], so the call must not come back.
    platform.EndProgram(0);
}

namespace {

// Turns a program that takes only the platform into a table entry. The program is a template
// argument, so each instance is a plain function whose address can stand in the constexpr table.
template <void (*Program)(platform::Platform&)>
void Run(platform::Platform& platform, ShellState&, int) {
    Program(platform);
}

void Information(platform::Platform& platform, ShellState& state, int code) {
    ShowInformation(platform, state.settings, code);
}

void Settings(platform::Platform& platform, ShellState& state, int code) {
    EditSettings(platform, state.settings, code);
}

void OsFunction(platform::Platform& platform, ShellState&, int code) {
    RunOsFunction(platform, code);
}

void Exit(platform::Platform& platform, ShellState&, int) {
    ShowExitScreen(platform);
}

// A slot bound in the slot file runs its command line; an unbound one keeps its own
// function (the date example of code 51) or has none.
void Slot(platform::Platform& platform, ShellState& state, int code) {
    // The binding is looked up first, so a command line bound to 51 takes the place of the date
    // example.
    if (const SlotBinding* slot = state.slots.Find(code)) return RunSlotProgram(platform, *slot);
    if (IsOsFunction(code)) RunOsFunction(platform, code);
}

void SelectiveChoiceMenu(platform::Platform& platform, ShellState& state, int) {
    demos_menus::RunSelectiveChoiceMenu(platform, state.demoNumbers[0], state.demoNumbers[1],
                                        state.demoNumbers[2]);
}

// Every selection code with a function. Unbound slots other than 51 and codes not listed
// have none: the menu comes back at once.
constexpr DispatchEntry kPrograms[] = {
    {1, "information pages", Information, 9},
    {11, "settings", Settings, 19},
    {21, "exit", Exit},
    {22, "operating-system functions", OsFunction, 29},
    {31, "calendar", Run<clock_calendar::RunCalendar>},
    {32, "chiming clock", Run<clock_calendar::RunChimingClock>},
    {33, "slide controls", Run<demos_graphics::RunSlideControls>},
    {34, "button grid", Run<demos_graphics::RunButtonGrid>},
    {35, "colour viewer", Run<demos_menus::RunColourViewer>},
    {36, "selective choice menu", SelectiveChoiceMenu},
    {37, "scrolling message", Run<demos_menus::RunScrollingMessage>},
    {38, "key identification", Run<demos_graphics::RunKeyIdentification>},
    {39, "oscilloscope", Run<demos_menus::RunOscilloscope>},
    {41, "operating-system functions", OsFunction, 49},
    {51, "program slots", Slot, 59},
    {61, "program slots", Slot, 69},
    {71, "program slots", Slot, 79},
    {81, "operating-system functions", OsFunction, 84},
    {85, "level meters", Run<demos_graphics::RunLevelMeters>},
    {86, "invoice form", Run<demos_graphics::ShowInvoiceForm>},
    {87, "graphics demonstration", Run<demos_graphics::RunGraphicsDemo>},
    {88, "pyramid intro", Run<demos_graphics::RunPyramidIntro>},
    {89, "colour ball", Run<demos_menus::RunColourBall>},
    {91, "program slots", Slot, 99},
    {101, "free memory", OsFunction},
    {106, "choice grid menu", Run<demos_menus::RunChoiceGridMenu>},
    {107, "fade show", Run<demos_menus::RunFadeShow>},
    {108, "slide bar meters", Run<demos_menus::RunSlideBarMeters>},
    {109, "slide control centre", Run<demos_menus::RunSlideControlCentre>},
    {111, "exit", Exit},
};

}  // namespace

// The result points into the constant table and stays valid for the whole run. The ranges there do
// not overlap, so the order of the rows does not affect which one is found.
const DispatchEntry* FindProgram(int code) {
    for (const DispatchEntry& entry : kPrograms) {
        // A row without a range has lastCode 0, which max turns into a single code: 21 covers 21
        // to 21, while 22 covers 22 to 29. Code 30 lies between two rows and gives nullptr.
        if (code >= entry.code && code <= std::max(entry.code, entry.lastCode)) return &entry;
    }
    return nullptr;
}

// The one place where a program is started.
void Dispatch(platform::Platform& platform, ShellState& state, int code) {
    if (const DispatchEntry* entry = FindProgram(code)) entry->run(platform, state, code);
}

// Expects state.labels to be filled already, since binding replaces single cells. Problems are
// shown last, so lines that could not be used do not keep the good ones from taking effect.
void LoadSlots(platform::Platform& platform, ShellState& state, const std::string& path) {
    state.slots = ReadSlotFile(path);
    // The label table holds code page 437, one byte to a character, so the text is converted
    // before SlotLabel measures and cuts it; UTF-8 could be cut inside a character.
    for (const SlotBinding& slot : state.slots.bindings)
        BindSlotLabel(state.labels, slot.code, platform::Utf8ToCp437(slot.label));
    ShowSlotFileProblems(platform, state.slots.problems);
}

// The order matters: the labels are made before LoadSlots writes over some of them, and the trap
// is armed before LoadSettings, which may have to take the recovery. Both loads run outside the
// try block, so an exception from them is not handled by the loop.
void RunShell(platform::Platform& platform) {
    ShellState state;
    state.labels = MakeMenuLabels();
    platform.ArmFailureTrap();
    state.settings = LoadSettings(platform);
    LoadSlots(platform, state, kSlotFileName);
    const std::string title = kMenuBarTitle;
    platform.Text().KeyLegendOff();
    for (;;) {
        try {
            int code = RunMenu(platform, state.settings, state.labels, title);
            // This object lives until the end of the try block: it is destroyed after a normal
            // return and, when a program throws, before the catch block starts. The menu has
            // finished by the time it is made.
            platform::ProgramRun run(platform);
            Dispatch(platform, state, code);
        } catch (const std::exception& failure) {
            if (!platform.TakeRecovery()) platform.EndWithFailure(failure);
            // Only the copy in memory goes back to the defaults; labels and slots stay as they
            // are, and the settings file is not written here.
            state.settings = MenuSettings{};
            BackToTextMode(platform);
        }
    }
}

}  // namespace corvane::shell
