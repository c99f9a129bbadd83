#include "corvane/platform/command_shell/terminal_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "corvane/platform/command_shell/signal_forwarding.h"

namespace corvane::command_shell {
namespace {

constexpr char kPausePrompt[] = "Press any key to continue . . .";

// Makes `group` the terminal's foreground process group. This program may be in the
// background meanwhile, where the change would stop it with SIGTTOU.
void MakeForeground(int terminal, pid_t group) {
    sigset_t ttou, previous;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &previous);
    tcsetpgrp(terminal, group);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// Waits for the program to end. A program that stops (Ctrl+Z, or reading the terminal
// before it was handed over) gets the terminal again and is continued.
ProgramStatus WaitInForeground(pid_t pid, int terminal) {
    ProgramStatus status;
    status.started = true;
    for (;;) {
        int raw = 0;
        if (waitpid(pid, &raw, WUNTRACED) < 0) {
            if (errno == EINTR) continue;
            return status;
        }
        if (WIFSTOPPED(raw)) {
            MakeForeground(terminal, pid);
            kill(-pid, SIGCONT);
            continue;
        }
        if (WIFEXITED(raw)) status.exitCode = WEXITSTATUS(raw);
        if (WIFSIGNALED(raw)) status.signal = WTERMSIG(raw);
        return status;
    }
}

// Writes the pause prompt and waits for one key, read without echo; the key is dropped.
void PauseForKey(LentTerminal terminal) {
    std::string prompt = std::string("\r\n") + kPausePrompt;
    ssize_t ignored = write(terminal.output, prompt.data(), prompt.size());
    termios modes{};
    bool haveModes = tcgetattr(terminal.input, &modes) == 0;
    if (haveModes) {
        termios raw = modes;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(terminal.input, TCSANOW, &raw);
    }
    char key[16];
    while (read(terminal.input, key, sizeof key) < 0 && errno == EINTR) {
    }
    if (haveModes) tcsetattr(terminal.input, TCSANOW, &modes);
    ignored = write(terminal.output, "\r\n", 2);
    (void)ignored;
}

ProgramStatus Spawn(const std::string& line, LentTerminal terminal, const ProgramPlace* place) {
    ProgramStatus status;
    pid_t pid = 0;
    SignalForwarding forwarding;
    int error = StartShell(line, terminal.input, terminal.output, place, &pid);
    if (error != 0) {
        status.startError = std::strerror(error);
        return status;
    }
    forwarding.Follow(pid);
    MakeForeground(terminal.input, pid);
    status = WaitInForeground(pid, terminal.input);
    MakeForeground(terminal.input, getpgrp());
    return status;
}

}  // namespace

std::optional<ProgramStatus> RunOnLentTerminal(const std::string& line, ShellConsole& console,
                                               const ProgramPlace* place, bool pauseAfter) {
    std::optional<LentTerminal> terminal = console.LendTerminal();
    if (!terminal) return std::nullopt;
    ProgramStatus status = Spawn(line, *terminal, place);
    if (pauseAfter && status.started && status.signal == 0) PauseForKey(*terminal);
    console.ReclaimTerminal();
    return status;
}

}  // namespace corvane::command_shell
