#include "corvane/platform/command_shell/signal_forwarding.h"

namespace corvane::command_shell {
namespace {

constexpr int kForwarded[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr int kCount = static_cast<int>(sizeof kForwarded / sizeof kForwarded[0]);

// A signal handler can reach only static state: the running program's group and the
// handlers that were in place before it started.
struct ForwardingState {
    volatile sig_atomic_t group = 0;
    volatile sig_atomic_t interrupts = 0;
    struct sigaction previous[kCount] = {};
};
ForwardingState forwarding;

int SlotOf(int signalNumber) {
    for (int i = 0; i < kCount; ++i) {
        if (kForwarded[i] == signalNumber) return i;
    }
    return 0;
}

// Async-signal-safe: only kill, sigaction and raise.
void Forward(int signalNumber) {
    pid_t group = forwarding.group;
    if (signalNumber == SIGINT) {
        int earlier = forwarding.interrupts;
        forwarding.interrupts = earlier + 1;
        if (group > 0) kill(-group, earlier == 0 ? SIGINT : SIGKILL);
        return;
    }
    if (signalNumber == SIGQUIT) {  // Ctrl+\ quits the program, as it does one given the terminal
        if (group > 0) kill(-group, SIGQUIT);
        return;
    }
    if (group > 0) kill(-group, signalNumber);
    // Then as before: the earlier handler runs (or the default action) once this returns.
    sigaction(signalNumber, &forwarding.previous[SlotOf(signalNumber)], nullptr);
    raise(signalNumber);
}

}  // namespace

SignalForwarding::SignalForwarding() {
    forwarding.group = 0;
    forwarding.interrupts = 0;
    struct sigaction action {};
    action.sa_handler = Forward;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kCount; ++i) sigaction(kForwarded[i], &action, &forwarding.previous[i]);
}

void SignalForwarding::Follow(pid_t group) {
    sigset_t forwarded, previousMask;
    sigemptyset(&forwarded);
    for (int s : kForwarded) sigaddset(&forwarded, s);
    sigprocmask(SIG_BLOCK, &forwarded, &previousMask);
    forwarding.group = group;
    if (forwarding.interrupts > 0) kill(-group, SIGINT);
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
}

SignalForwarding::~SignalForwarding() {
    for (int i = 0; i < kCount; ++i) sigaction(kForwarded[i], &forwarding.previous[i], nullptr);
    forwarding.group = 0;
}

}  // namespace corvane::command_shell
