#!/usr/bin/env bash
# Share of one core that the calendar and the clock take while they wait, in the terminal
# front end (inside tmux) and the window front end (inside Xvfb):
#   clock_calendar_idle_cpu.sh BUILD_DIR [SECONDS]
# Each program runs alone for a second to settle, then its CPU time is read from /proc over
# SECONDS (default 10) and the program is stopped.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
program=$(realpath "$1/bench/corvane_clock_calendar_idle")
seconds=${2:-10}

measure() {  # measure PID LABEL
    sleep 1
    printf "%-20s %5s %% of a core\n" "$2" "$(cpu_percent "$1")"
}

for which in calendar clock; do
    session=idle_$$_$which
    tmux new-session -d -s "$session" -x 100 -y 30 \
        "CORVANE_DISPLAY=terminal exec $program $which"
    sleep 0.5
    pid=$(tmux list-panes -t "$session" -F '#{pane_pid}')
    measure "$pid" "terminal $which"
    tmux kill-session -t "$session"

    if command -v xvfb-run >/dev/null; then
        CORVANE_DISPLAY=window xvfb-run -a "$program" "$which" 2>/dev/null &
        runner=$!
        sleep 1
        pid=$(pgrep -n -f "^$program $which\$")
        measure "$pid" "window $which"
        kill "$pid"
        wait "$runner" || true
    fi
done
