#!/usr/bin/env bash
# Window benchmark: the share of one core corvane's window costs while a screen waits with a
# small animation (the graphics demonstration's title page with its turning ring) in a
# window under a window manager (openbox on a 1280x1024 Xvfb) and in full screen on a
# 1920x1080 Xvfb, and while effect L (the 256-colour show) draws in full screen there.
# Several binaries are measured in turn, round after round, and each scene's median printed.
# Usage: scripts/bench_window_cpu.sh [SECONDS] [ROUNDS] [CORVANE...]
#        (defaults: 5 seconds, 5 rounds, build/bin/corvane)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
seconds=${1:-5}
rounds=${2:-5}
shift $(($# >= 2 ? 2 : $#))
binaries=("$@")
[ ${#binaries[@]} -eq 0 ] && binaries=("$root/build/bin/corvane")
source "$root/corvane/platform/window/tests/x_harness.sh"
work=$(mktemp -d)
trap 'x_stop; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# measure BINARY SCENE: starts corvane, brings it to the scene, prints its share of a core.
measure() {
    local binary=$1 scene=$2 pid window
    (cd "$work" && CORVANE_DISPLAY=window exec "$binary" >/dev/null 2>&1) &
    pid=$!
    window=$(x_window_of "$pid")
    sleep 1  # the menu reads keys once it is drawn
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool key o o 7
    sleep 0.5
    if [ "$scene" != window ]; then
        xdotool key alt+Return
        sleep 0.5
    fi
    [ "$scene" = effect_l ] && xdotool key l
    sleep 1
    cpu_percent "$pid"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

declare -A figures
for ((round = 1; round <= rounds; ++round)); do
    for scene in window full_screen effect_l; do
        if [ "$scene" = window ]; then x_start 1280x1024 wm; else x_start 1920x1080 wm; fi
        for binary in "${binaries[@]}"; do
            figures["$binary $scene"]+="$(measure "$binary" "$scene") "
        done
        x_stop
    done
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
echo "share of one core, median of $rounds runs of $seconds s (each run's figure in brackets)"
for binary in "${binaries[@]}"; do
    echo "== $binary"
    echo "title page, window 1280x1024 screen:      $(median <<<"${figures["$binary window"]}")%  [${figures["$binary window"]% }]"
    echo "title page, full screen 1920x1080:        $(median <<<"${figures["$binary full_screen"]}")%  [${figures["$binary full_screen"]% }]"
    echo "effect L, full screen 1920x1080:          $(median <<<"${figures["$binary effect_l"]}")%  [${figures["$binary effect_l"]% }]"
done
