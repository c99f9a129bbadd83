// Passes the signals that would end this program on to the process group of a program it
// runs, for as long as that program runs: Ctrl-C typed at a terminal interrupts the program
// (not the menu shell), and SIGTERM or SIGHUP leave no program running behind it.
#pragma once

#include <signal.h>
#include <sys/types.h>

namespace corvane {

// While alive, SIGINT is sent on to `group` (the first time as SIGINT, then as SIGKILL, as
// the stop keys do) and not handled here; SIGTERM and SIGHUP are sent on to `group` and then
// handled as before. One at a time: a program runs only while no other one does.
class SignalForwarding {
  public:
    explicit SignalForwarding(pid_t group);
    ~SignalForwarding();
    SignalForwarding(const SignalForwarding&) = delete;
    SignalForwarding& operator=(const SignalForwarding&) = delete;
};

}  // namespace corvane
