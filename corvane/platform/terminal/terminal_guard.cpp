#include "corvane/platform/terminal/terminal_guard.h"

#include <curses.h>
#include <fcntl.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>

namespace corvane::platform {
namespace {

// A signal handler can reach only static state; this is the one place that needs it.
struct GuardState {
    bool saved = false;
    bool armed = false;
    bool restored = false;
    termios modes{};
    int originalStderr = -1;
    int heldStderr = -1;
    char reset[256] = {};  // escape sequences that undo curses' screen settings
    size_t resetLength = 0;
};
GuardState guard;
std::terminate_handler previousTerminate = nullptr;

// The signals whose default action ends the process.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGPIPE};

void AppendCapability(const char* name) {
    char* value = tigetstr(name);
    // tigetstr gives null for a capability the terminal lacks and -1 for a name that is no string
    // capability.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
    size_t n = std::strlen(value);
    // A sequence that does not fit is left out whole, as half an escape sequence would garble the
    // terminal.
    if (guard.resetLength + n >= sizeof guard.reset) return;
    std::memcpy(guard.reset + guard.resetLength, value, n);
    guard.resetLength += n;
}

// Async-signal-safe: only write, read, lseek, dup2 and tcsetattr.
void RestoreRaw() {
    if (guard.restored) return;
    guard.restored = true;
    if (guard.resetLength > 0) {
        ssize_t ignored = write(STDOUT_FILENO, guard.reset, guard.resetLength);
        (void)ignored;
    }
    if (guard.saved) tcsetattr(STDIN_FILENO, TCSAFLUSH, &guard.modes);
    if (guard.originalStderr >= 0) {
        // Standard error must point at its old target before the copy below, or the held text
        // would be written back into the held file.
        dup2(guard.originalStderr, STDERR_FILENO);
        if (guard.heldStderr >= 0) {
            char buffer[4096];
            // The duplicated descriptors share one file offset, which stands after the last
            // message written, so reading has to start over from the beginning.
            lseek(guard.heldStderr, 0, SEEK_SET);
            ssize_t n;
            while ((n = read(guard.heldStderr, buffer, sizeof buffer)) > 0) {
                ssize_t ignored = write(STDERR_FILENO, buffer, static_cast<size_t>(n));
                (void)ignored;
            }
        }
    }
}

void OnSignal(int signalNumber) {
    RestoreRaw();
    // With the default action back in place, the raised signal ends the process once this handler
    // returns, and the parent sees the signal as the cause.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void HoldStandardError() {
    char path[] = "/tmp/corvane-stderr-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return;
    // The open descriptor keeps the file alive without its name, so nothing stays behind in /tmp
    // however the process ends.
    unlink(path);
    std::fflush(stderr);
    guard.originalStderr = dup(STDERR_FILENO);
    if (guard.originalStderr < 0) {
        close(fd);
        return;
    }
    guard.heldStderr = fd;
    dup2(fd, STDERR_FILENO);
}

// An exception that nothing caught: the screen is put back before the usual report (the
// exception's type and text on standard error) and the abort.
void OnTerminate() {
    GuardTerminalRestore();
    if (previousTerminate != nullptr) previousTerminate();
    std::abort();
}

}  // namespace

void GuardTerminalBegin() {
    guard.saved = tcgetattr(STDIN_FILENO, &guard.modes) == 0;
    HoldStandardError();
}

void GuardTerminalArm() {
    AppendCapability("sgr0");
    AppendCapability("op");
    AppendCapability("cnorm");
    AppendCapability("rmkx");
    AppendCapability("rmcup");
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kEndingSignals) sigaction(s, &action, nullptr);
    if (!guard.armed) {
        std::atexit(GuardTerminalRestore);
        previousTerminate = std::set_terminate(OnTerminate);
    }
    guard.armed = true;
}

void GuardTerminalRestore() {
    if (guard.restored) return;
    // Text still in the stdio buffer has to reach the held file before that file is copied out.
    std::fflush(stderr);
    if (!isendwin()) endwin();
    guard.resetLength = 0;  // endwin has already undone the screen settings
    RestoreRaw();
}

}  // namespace corvane::platform
