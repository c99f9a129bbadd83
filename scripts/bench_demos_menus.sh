#!/usr/bin/env bash
# Processor use of the menu demonstrations while they run without keys, in the window front
# end (under Xvfb when no display is set) and in the terminal front end (in a private tmux
# server): the polling loops should rest like the menu does, the paced ones follow their
# tones and pauses.
# Usage: scripts/bench_demos_menus.sh [SECONDS]   (default 5 seconds per measurement)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
seconds=${1:-5}
bash "$root/scripts/build.sh" "$root/build" >/dev/null
pace="$root/build/bench/corvane_demos_menus_pace"
source "$root/corvane/platform/terminal/tests/tmux_harness.sh"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

start_xvfb
trap 'stop_tmux; stop_xvfb' EXIT

for code in ${CODES:-36 106 37 108 109}; do
    echo "== code $code (${seconds} s without keys)"
    start_pane 80 25 "DEMO_CODE=$code CORVANE_DISPLAY=terminal $pace"
    sleep 1
    echo "terminal: $(cpu_percent "$(program_pid "$pace")")% of one core"
    stop_tmux
    DEMO_CODE=$code CORVANE_DISPLAY=window "$pace" &
    pid=$!
    sleep 1
    echo "window:   $(cpu_percent "$pid")% of one core"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
