// Passes the signals that would end this program on to the process group of a program it
// runs, for as long as that program runs: a SIGINT or SIGQUIT stops the program (not the menu
// shell), and SIGTERM or SIGHUP leave no program running behind it.
#pragma once

#include <signal.h>
#include <sys/types.h>

namespace corvane::command_shell {

// While alive, SIGINT is sent on to the group being followed (the first time as SIGINT, then
// as SIGKILL, as the stop keys do) and not handled here, and so is SIGQUIT (Ctrl+\); SIGTERM and
// SIGHUP are sent on to it and then handled as before. Made before the program is started, so that
// no signal slips through while it starts; an interrupt that comes before Follow is passed on by
// Follow. One at a time: a program runs only while no other one does.
class SignalForwarding {
  public:
    SignalForwarding();
    ~SignalForwarding();
    void Follow(pid_t group);
    SignalForwarding(const SignalForwarding&) = delete;
    SignalForwarding& operator=(const SignalForwarding&) = delete;
};

}  // namespace corvane::command_shell
