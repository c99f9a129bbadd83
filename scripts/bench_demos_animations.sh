#!/usr/bin/env bash
# Processor use of the colour ball, the colour viewer, the oscilloscope and the fade show in
# the terminal front end (in a private tmux server), opened from the menu by their keys and
# left running without further keys: the viewer's manual mode rests between its polls, the
# ball and the traces follow their animation pace, the fade show its pauses and delays.
# Usage: scripts/bench_demos_animations.sh [SECONDS]   (default 5 seconds per measurement)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
seconds=${1:-5}
build=${BUILD_DIR:-$root/build}
cmake --build "$build" -j"$jobs" --target corvane >/dev/null
binary="$build/bin/corvane"
TMUX_SOCKET=${TMUX_SOCKET:-corvane-bench-anim-$$}
source "$root/corvane/platform/terminal/tests/tmux_harness.sh"
work=$(mktemp -d)
trap 'stop_tmux; rm -rf "$work"' EXIT

measure() {  # measure NAME KEYS...
    local name=$1
    shift
    start_pane 80 25 "cd $work && CORVANE_DISPLAY=terminal $binary"
    sleep 1
    local pid
    pid=$(program_pid "$binary")
    echo "menu:             $(cpu_percent "$pid")% of one core"
    for k in "$@"; do send "$k"; sleep 0.2; done
    sleep 1
    echo "$name: $(cpu_percent "$pid")% of one core"
    stop_tmux
}

measure "colour ball (89)" O O 9
measure "viewer manual (35)" O 5
measure "viewer scan (35) " O 5 a
measure "scope attract (39)" O 9
measure "scope settings(39)" O 9 x
measure "fade show (107)  " O O O 7
