#!/usr/bin/env bash
# Processor use of the menu demonstrations while they run without keys, in the window front
# end (under Xvfb when no display is set) and in the terminal front end (in a private tmux
# server): the polling loops should rest like the menu does, the paced ones follow their
# tones and pauses.
# Usage: scripts/bench_demos_menus.sh [SECONDS]   (default 5 seconds per measurement)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
bash "$root/scripts/build.sh" "$root/build" >/dev/null
pace="$root/build/bin/corvane_demos_menus_pace"
source "$root/corvane/platform/terminal/tests/tmux_harness.sh"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

source "$root/scripts/cpu_share.sh"

xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 120); do [ -e "/tmp/.X11-unix/X$n" ] || break; done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    sleep 1
fi
trap 'stop_tmux; [ -n "$xvfb_pid" ] && kill "$xvfb_pid"' EXIT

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
