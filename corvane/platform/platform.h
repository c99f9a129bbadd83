// The machine one corvane run sees: the seven services (text screen, graphics screen,
// keyboard, music, clock, random numbers, command interpreter), the free-memory figures,
// program end and the one run-time failure trap. One Platform is made by main and passed by
// reference to the shell and every program.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "corvane/platform/front_end.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/music_player.h"
#include "corvane/platform/program_end.h"
#include "corvane/platform/randomizer.h"
#include "corvane/platform/system_clock.h"
#include "corvane/platform/text_screen.h"

namespace corvane::command_shell {
class CommandShell;
class ShellHost;
}  // namespace corvane::command_shell

namespace corvane::platform {

class PlatformConsole;
class PlatformShellHost;

struct MemoryFigures {
    std::int64_t largestBlock;  // bytes the program could still allocate as one block
    std::int64_t textSpace;     // free space for texts, bytes
};

class Platform {
  public:
    explicit Platform(FrontEnd& frontEnd);
    // With `host` in place of the running system for the facts of the machine: what the
    // command interpreter prints (kernel, memory, devices, disk space, clock) and the free
    // memory. `host` must outlive the Platform. Lets tests run without the host's facts.
    Platform(FrontEnd& frontEnd, command_shell::ShellHost& host);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The services. Text() first brings the text grid in line with the graphics mode;
    // Graphics() tells the front end that the picture may change.
    TextScreen& Text();
    GraphicsScreen& Graphics();
    KeyInput& Keys() { return keys_; }
    MusicPlayer& Music() { return music_; }
    SystemClock& Clock() { return clock_; }
    Randomizer& Random() { return random_; }
    command_shell::CommandShell& Commands();
    FrontEnd& Front() { return frontEnd_; }

    // Enters a graphics mode (SCREEN 12, 13, 9; kNone is the 80-column text mode) with the
    // text grid following at once, also when the same mode is entered again (which clears the
    // screen, text included). Setting the mode on Graphics() directly works too, but the text
    // grid then only notices a change of mode.
    void EnterGraphicsMode(GraphicsMode mode);

    // Read-only views for front ends and snapshots (no side effects).
    const TextScreen& TextView() const { return text_; }
    const GraphicsScreen& GraphicsView() const { return *graphics_; }

    // Runs one command line through the command interpreter, its output on the text screen;
    // an empty line starts an interactive session that returns on "exit". Returns the exit
    // status of the last program the line started (see CommandShell::Run).
    int RunCommand(const std::string& commandLine);

    // Free memory as the host reports it (its /proc/meminfo), unless fixed by FixMemoryFigures
    // (the headless front end does so for deterministic runs when its script asks).
    MemoryFigures FreeMemory() const;
    void FixMemoryFigures(MemoryFigures figures) { fixedMemory_ = figures; }

    // Ends the program at once with `status` (throws ProgramEnd, caught by main).
    [[noreturn]] void EndProgram(int status);

    // The run-time failure trap. Arm it once at start-up. When a failure (RuntimeFailure or
    // another std::exception) reaches the catcher, it calls TakeRecovery(): true means the
    // recovery may run now (the trap is then spent); false means the trap is spent or not
    // armed, and the catcher calls EndWithFailure.
    void ArmFailureTrap() { trapArmed_ = true; }
    bool FailureTrapSpent() const { return trapSpent_; }
    bool TakeRecovery();

    // Ends the program after a failure that no trap can take: back to the 80-column text
    // mode, "Run-time failure: <name>" written at the cursor, then `detail` (when not
    // empty) on the next row; both go to standard error too unless the front end keeps the
    // last screen on the console. Status 1.
    [[noreturn]] void EndWithFailure(const std::string& name, const std::string& detail = "");
    // The same for a caught failure: its what() and, for a RuntimeFailure, its Detail().
    [[noreturn]] void EndWithFailure(const std::exception& failure);

  private:
    Platform(FrontEnd& frontEnd, command_shell::ShellHost* host);

    FrontEnd& frontEnd_;
    std::unique_ptr<GraphicsScreen> graphics_;
    TextScreen text_;
    KeyInput keys_;
    MusicPlayer music_;
    SystemClock clock_;
    Randomizer random_;
    std::unique_ptr<PlatformConsole> console_;
    std::unique_ptr<PlatformShellHost> ownHost_;  // when no host was given
    command_shell::ShellHost& host_;
    std::unique_ptr<command_shell::CommandShell> commands_;
    std::optional<MemoryFigures> fixedMemory_;
    bool trapArmed_ = false;
    bool trapSpent_ = false;
};

// One program run by the shell, from its start to its return or failure: the music player
// starts it in its initial state with an empty tone queue, and the tones it leaves queued
// are dropped at its end, so no program hears another's settings or tones.
class ProgramRun {
  public:
    explicit ProgramRun(Platform& platform) : music_(platform.Music()) { music_.Reset(); }
    ~ProgramRun() { music_.Reset(); }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

  private:
    MusicPlayer& music_;
};

}  // namespace corvane::platform
