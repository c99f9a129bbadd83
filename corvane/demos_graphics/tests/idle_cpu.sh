#!/usr/bin/env bash
# Prints how much of a core corvane uses while each text-mode demonstration waits for a key
# (and while the meters run), in the terminal front end under tmux: CPU seconds of the
# process over a few seconds of wall time. A measurement, not a test: it prints figures.
# Usage: idle_cpu.sh CORVANE [SECONDS]
set -u
corvane=$(readlink -f "$1")
span=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../platform/terminal/tests/tmux_harness.sh"
work=$(mktemp -d)
trap 'stop_tmux; rm -rf "$work"' EXIT

source "$here/../../../scripts/lib.sh"
seconds=$span

# measure NAME KEYS...: types KEYS (opening a program from the menu, or a key inside one),
# lets it settle, then prints the share of one core it used over $span seconds.
measure() {
    local name=$1
    shift
    [ $# -gt 0 ] && send "$@"
    sleep 1
    printf "%-26s %5s %% of a core\n" "$name" "$(cpu_percent "$(program_pid "$corvane")")"
}

leave() {
    send Escape
    sleep 0.5
}

start_pane 80 25 "cd $work && CORVANE_DISPLAY=terminal $corvane"
sleep 1
measure "menu"
measure "slide controls (33)" O 3
leave
measure "button grid (34)" O 4
leave
measure "invoice form (86)" O O 6
leave
measure "key identification (38)" O 8
measure "  its key display" a
leave
measure "level meters (85)" O O 5
leave
