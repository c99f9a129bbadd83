#!/usr/bin/env bash
# Front-end benchmark: idle processor use of corvane's waiting menu in the window and the
# terminal front end and of the command prompt in the window, frames per second presented
# while a program draws graphics, and the time from a key press to the frame that shows it.
# The window runs under Xvfb when no display is set; the terminal in a private tmux server.
# Usage: scripts/bench_frontends.sh [SECONDS]   (default 5 seconds per measurement)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
seconds=${1:-5}
bash "$root/scripts/build.sh" "$root/build" >/dev/null
corvane="$root/build/bin/corvane"
probe="$root/build/tests/corvane_front_end_probe"
source "$root/corvane/platform/terminal/tests/tmux_harness.sh"
work=$(mktemp -d)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ticks=$(getconf CLK_TCK)

# idle_figures PID: the share of one core and the wake-ups a second (voluntary context
# switches) of the process over the measuring time.
idle_figures() {
    local pid=$1 before after woken
    before=$(cpu_ticks "$pid")
    woken=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    woken=$(($(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status") - woken))
    awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" -v w="$woken" \
        'BEGIN {printf "%.1f%% of one core, %.0f wake-ups a second", 100 * d / t / s, w / s}'
}

# A display for the window: the one given, or a private Xvfb.
start_xvfb
trap 'stop_tmux; stop_xvfb; rm -rf "$work"' EXIT

echo "== idle: corvane waiting in its first screen (${seconds} s)"
start_pane 80 25 "cd $work && CORVANE_DISPLAY=terminal $corvane"
sleep 1
echo "terminal: $(idle_figures "$(program_pid "$corvane")")"
send Escape
stop_tmux
(cd "$work" && CORVANE_DISPLAY=window "$corvane") &
pid=$!
sleep 1
echo "window:   $(cpu_percent "$pid")% of one core"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "== idle: corvane at the command interpreter's prompt (${seconds} s)"
start_pane 80 25 "cd $work && CORVANE_DISPLAY=terminal $corvane"
sleep 1
send D 2
wait_for "Enter EXIT To Return" >/dev/null
sleep 1
echo "terminal: $(idle_figures "$(program_pid "$corvane")")"
stop_tmux

echo "== idle: a polling loop that rewrites the time on every pass (${seconds} s)"
start_pane 80 25 "CORVANE_DISPLAY=terminal $probe menu"
sleep 1
echo "terminal: $(idle_figures "$(program_pid "$probe")")"
send Escape
stop_tmux
CORVANE_DISPLAY=window "$probe" menu &
pid=$!
sleep 1
echo "window:   $(cpu_percent "$pid")% of one core"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "== idle: the command interpreter's prompt, its cursor blinking (${seconds} s)"
CORVANE_DISPLAY=window "$probe" prompt &
pid=$!
sleep 1
echo "window:   $(cpu_percent "$pid")% of one core"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "== drawing: random lines in 640x480 as fast as possible (${seconds} s)"
start_pane 80 25 "CORVANE_DISPLAY=terminal $probe draw $seconds 2>$work/terminal-draw.txt"
wait_for "EXIT=" $((seconds + 5)) >/dev/null
stop_tmux
sed 's/^/terminal: /' "$work/terminal-draw.txt"
CORVANE_DISPLAY=window "$probe" draw "$seconds" 2>"$work/window-draw.txt"
sed 's/^/window:   /' "$work/window-draw.txt"

echo "== key to screen"
start_pane 80 25 "CORVANE_DISPLAY=terminal $probe keys"
wait_for "PROBE READY" >/dev/null
total=0
worst=0
letters=adefhijklmnoprstuvyz  # not b, c, g, q, w or x: the probe gives those a meaning
for i in $(seq 0 19); do
    letter=${letters:$i:1}
    code=$(printf %d "'$letter")
    begin=$(date +%s%N)
    send "$letter"
    wait_for "KEY $code" 5 -x >/dev/null
    took=$((($(date +%s%N) - begin) / 1000))
    total=$((total + took))
    [ $took -gt $worst ] && worst=$took
done
send Escape
stop_tmux
awk -v t=$total -v w=$worst 'BEGIN {printf "terminal: mean %.1f ms, worst %.1f ms (send-keys to capture-pane, tmux round trips included)\n", t / 20000, w / 1000}'
CORVANE_DISPLAY=window "$probe" latency 2>&1 | sed 's/^/window:   /'
