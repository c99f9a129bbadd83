/*
 * Bridges the command interpreter, which works in UTF-8, and a screen and keyboard that work in
 * code page 437. Text is converted on its way out to the screen, and typed lines and recalled
 * history are converted on their way through the editor. Terminal loans are passed on to the front
 * end, which a console may lack, so those calls check for null first. The host class needs a front
 * end, because it reads the time from it.
 */
#include "corvane/platform/platform_console.h"

#include <cmath>

#include "corvane/platform/front_end.h"
#include "corvane/platform/graphics/cp437.h"
#include "corvane/platform/key_input.h"
#include "corvane/platform/line_editor.h"
#include "corvane/platform/system_clock.h"
#include "corvane/platform/text_screen.h"
#include "corvane/platform/utf8_text.h"

namespace corvane::platform {

PlatformConsole::PlatformConsole(TextScreen& screen, KeyInput& keys, FrontEnd* frontEnd)
    : screen_(screen), keys_(keys), frontEnd_(frontEnd) {}

void PlatformConsole::Write(std::string_view text) {
    // One character at a time: the output runs on like a terminal, wrapping at the edge. A
    // character is written together with the line end after it, so that a line that fills
    // the row's last cell moves on one row only, as the interpreter's pager counts it.
    std::string cp437 = Utf8ToCp437(text);
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        char c = cp437[i];
        if (c == '\n') {
            screen_.Print("", true);
            continue;
        }
        // For "ab\n", 'a' is printed alone, 'b' is printed with the line end, and the index then
        // skips the '\n'. Only a '\n' at the start of the text or after another one reaches the
        // empty Print above.
        bool lineEnd = i + 1 < cp437.size() && cp437[i + 1] == '\n';
        screen_.Print(std::string_view(&c, 1), lineEnd);
        if (lineEnd) ++i;
    }
}

namespace {

// Folds a key string into one number: empty gives 0, and a NUL followed by a code byte gives that
// byte plus the extended-key offset. The unsigned casts keep high bytes positive where char is
// signed: 0x82 gives 130, not -126.
int ShellKeyValue(const std::string& key) {
    if (key.empty()) return 0;
    if (key.size() == 2 && key[0] == '\0') {
        return command_shell::kShellExtendedKey + static_cast<unsigned char>(key[1]);
    }
    return static_cast<unsigned char>(key[0]);
}

}  // namespace

int PlatformConsole::ReadKey() {
    return ShellKeyValue(keys_.WaitKey());
}

bool PlatformConsole::TakeStopKey() {
    // Pumping comes first so that keys typed while a command runs are in the buffer before it is
    // searched.
    keys_.PumpWhileBusy();
    return keys_.Buffer().Take("\x03") || keys_.Buffer().Take("\x1b");
}

std::string PlatformConsole::ReadLine() {
    std::string line = keys_.WholeLineInput("");
    std::string utf8;
    for (char c : line) utf8 += Cp437ToUtf8(static_cast<std::uint8_t>(c));
    return utf8;
}

std::string PlatformConsole::ReadCommandLine(const std::vector<std::string>& history) {
    std::vector<std::string> lines;
    lines.reserve(history.size());
    // The editor works on code page 437 bytes, so history is converted before editing and the
    // result converted back.
    for (const std::string& line : history) lines.push_back(Utf8ToCp437(line));
    std::string utf8;
    for (char c : EditLine(keys_, screen_, lines).text)
        utf8 += Cp437ToUtf8(static_cast<std::uint8_t>(c));
    return utf8;
}

std::optional<command_shell::LentTerminal> PlatformConsole::LendTerminal() {
    if (frontEnd_ == nullptr) return std::nullopt;
    std::optional<TerminalLoan> loan = frontEnd_->LendTerminal();
    if (!loan) return std::nullopt;
    return command_shell::LentTerminal{loan->input, loan->output};
}

void PlatformConsole::ReclaimTerminal() {
    if (frontEnd_ != nullptr) frontEnd_->ReclaimTerminal();
}

bool PlatformConsole::ProgramsSeeNoTerminal() const {
    return frontEnd_ != nullptr && frontEnd_->ProgramsSeeNoTerminal();
}

void PlatformConsole::Clear() {
    screen_.Cls();
}
int PlatformConsole::Rows() const {
    // While the function-key legend holds row 25, only the rows above it scroll.
    return screen_.KeyLegendShown() ? screen_.Rows() - 1 : screen_.Rows();
}
int PlatformConsole::Columns() const {
    return screen_.Columns();
}

PlatformShellHost::PlatformShellHost(FrontEnd& frontEnd) : frontEnd_(&frontEnd) {}

command_shell::ShellDateTime PlatformShellHost::Now() const {
    // One reading supplies both the calendar fields and the hundredths, so they cannot straddle a
    // second. The fraction is cut, not rounded: .347 gives 34.
    double seconds = frontEnd_->LocalSeconds();
    CivilTime t = ToCivilTime(seconds);
    int centi = static_cast<int>((seconds - std::floor(seconds)) * 100.0);
    return command_shell::ShellDateTime{t.year, t.month, t.day, t.hour, t.minute, t.second, centi};
}

std::string PlatformShellHost::SetClock(const command_shell::ShellDateTime& when) {
    // Returning here keeps a run on virtual time from reaching the base class's clock setting.
    if (frontEnd_->VirtualClock()) return "Operation not permitted";
    return command_shell::OsShellHost::SetClock(when);
}

}  // namespace corvane::platform
