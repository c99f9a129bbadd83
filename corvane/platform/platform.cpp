/*
 * Builds the machine's services around one front end and carries out the operations that span
 * several of them. Text and graphics are separate objects, so the text grid is realigned with the
 * graphics mode before text is handed out, a command runs or a failure is printed. Ending a
 * program means throwing ProgramEnd, so the stack unwinds and destructors run on the way to the
 * catcher.
 */
#include "corvane/platform/platform.h"

#include <cstdio>
#include <sstream>

#include "corvane/platform/command_shell/command_shell.h"
#include "corvane/platform/command_shell/shell_host.h"
#include "corvane/platform/graphics/graphics_screen.h"
#include "corvane/platform/platform_console.h"

namespace corvane::platform {

namespace {

// A field of /proc/meminfo in bytes, or -1 when missing.
std::int64_t MemInfoBytes(const std::string& text, const std::string& field) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The colon makes the whole field name match, not just its beginning. A line "MemFree:
        // 2048 kB" yields 2048 * 1024 = 2097152.
        if (line.rfind(field + ":", 0) != 0) continue;
        std::istringstream value(line.substr(field.size() + 1));
        std::int64_t kilobytes = -1;
        value >> kilobytes;
        return kilobytes < 0 ? -1 : kilobytes * 1024;
    }
    return -1;
}

}  // namespace

Platform::Platform(FrontEnd& frontEnd) : Platform(frontEnd, nullptr) {}

Platform::Platform(FrontEnd& frontEnd, command_shell::ShellHost& host)
    : Platform(frontEnd, &host) {}

// Members are initialised in the order the class declares them, and later ones use earlier ones:
// `console_` needs the text screen and keys, `host_` may refer to `*ownHost_`, and `commands_`
// takes both. Keep that order when adding a member.
Platform::Platform(FrontEnd& frontEnd, command_shell::ShellHost* host)
    : frontEnd_(frontEnd),
      graphics_(std::make_unique<GraphicsScreen>()),
      text_(frontEnd, *graphics_),
      keys_(frontEnd, text_),
      music_(frontEnd),
      clock_(frontEnd, keys_),
      console_(std::make_unique<PlatformConsole>(text_, keys_, &frontEnd)),
      ownHost_(host == nullptr ? std::make_unique<PlatformShellHost>(frontEnd) : nullptr),
      host_(host == nullptr ? *ownHost_ : *host),
      commands_(std::make_unique<command_shell::CommandShell>(*console_, host_)) {
    // Attached last, once every service exists; the destructor detaches before any of them is
    // destroyed.
    frontEnd_.Attach(*this);
}

Platform::~Platform() {
    frontEnd_.Detach();
}

TextScreen& Platform::Text() {
    text_.FollowGraphicsMode();
    return text_;
}

GraphicsScreen& Platform::Graphics() {
    frontEnd_.PictureChanged();
    return *graphics_;
}

void Platform::EnterGraphicsMode(GraphicsMode mode) {
    if (mode == GraphicsMode::kNone) {
        text_.SetMode(80);
        return;
    }
    graphics_->SetMode(mode);
    text_.RestartGraphicsMode();
    frontEnd_.PictureChanged();
}

command_shell::CommandShell& Platform::Commands() {
    return *commands_;
}

int Platform::RunCommand(const std::string& commandLine) {
    text_.FollowGraphicsMode();
    return commands_->Run(commandLine);
}

MemoryFigures Platform::FreeMemory() const {
    if (fixedMemory_) return *fixedMemory_;
    std::string text = host_.Meminfo();
    std::int64_t available = MemInfoBytes(text, "MemAvailable");
    std::int64_t free = MemInfoBytes(text, "MemFree");
    // A field the host does not report counts as 0 bytes, so callers never see the -1.
    return MemoryFigures{available < 0 ? 0 : available, free < 0 ? 0 : free};
}

void Platform::EndProgram(int status) {
    throw ProgramEnd{status};
}

bool Platform::TakeRecovery() {
    // A call made before arming does not spend the trap; after arming, the first call returns true
    // and later ones false.
    if (!trapArmed_ || trapSpent_) return false;
    trapSpent_ = true;
    return true;
}

void Platform::EndWithFailure(const std::string& name, const std::string& detail) {
    std::string message = "Run-time failure: " + name;
    if (!frontEnd_.KeepsLastScreen()) {
        std::fprintf(stderr, "corvane: %s\n", message.c_str());
        if (!detail.empty()) std::fprintf(stderr, "corvane: %s\n", detail.c_str());
    }
    text_.FollowGraphicsMode();
    // InGraphicsMode() is asked after the grid has followed the graphics mode, so the answer is
    // current.
    if (text_.InGraphicsMode()) text_.SetMode(80);
    if (text_.CursorColumn() != 1) text_.Print("", true);
    text_.Print(message, true);
    if (!detail.empty()) text_.Print(detail, true);
    throw ProgramEnd{1};
}

void Platform::EndWithFailure(const std::exception& failure) {
    // Exceptions of other types carry no detail, so just their what() is shown.
    const auto* runtimeFailure = dynamic_cast<const RuntimeFailure*>(&failure);
    EndWithFailure(failure.what(), runtimeFailure ? runtimeFailure->Detail() : "");
}

}  // namespace corvane::platform
