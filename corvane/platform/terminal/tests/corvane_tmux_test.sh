#!/usr/bin/env bash
# Runs corvane itself in the terminal front end under tmux: it must draw its first screen,
# open its menus on the keys typed with send-keys, end on Esc with status 0 and leave the
# terminal as it found it. Usage: corvane_tmux_test.sh CORVANE
set -u
corvane=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tmux_harness.sh"
trap stop_tmux EXIT
work=$(mktemp -d)
trap 'stop_tmux; rm -rf "$work"' EXIT

screen_has_text() {
    [ "$(pane_flag alternate_on)" = "1" ] && [ "$(screen_text | tr -d ' \n' | wc -c)" -gt 20 ]
}
wait_until() {
    local deadline=$((SECONDS + 5))
    while [ $SECONDS -le $deadline ]; do "$@" && return 0; sleep 0.1; done
    screen_text >&2
    return 1
}

start_pane 80 25 "cd $work && CORVANE_DISPLAY=terminal $corvane"
check "corvane draws its first screen" wait_until screen_has_text
check "nothing but corvane writes on the screen" bash -c "! tmux -L $TMUX_SOCKET capture-pane -p -t t | grep -qi 'error'"
# Ctrl+C typed while the command interpreter runs a program stops that program; corvane
# stays, and no program is left running.
send D 2
check "Shell To Dos starts the command interpreter" wait_for "Enter EXIT To Return To V.L.M.R. Demo"
# Only the pane's own session is searched: other runs of this test may be under way.
in_pane() { pgrep -s "$(pane_flag pane_pid)" -x -f 'sleep 47.25' >/dev/null; }
gone_from_pane() { ! in_pane; }
send "sleep 47.25" Enter
sleep 0.5
check "the program runs in the pane" in_pane
send C-c
check "Ctrl+C stops the program" wait_for "Program ended by signal 2"
check "the program is gone" gone_from_pane
send exit Enter
check "EXIT brings the menu back" wait_for "About The Program"
send D
check "D opens the Dos. menu" wait_for "Show Dos Version"
send Right
check "Right opens the next menu" wait_for "Large Digital Clock"
send Escape
check "Esc ends corvane with status 0 and the terminal restored" ended_cleanly_with 0
check "the last screen stays on the console" bash -c "tmux -L $TMUX_SOCKET capture-pane -p -t t | grep -qF 'Large Digital Clock'"
stop_tmux

# Without CORVANE_DISPLAY and without a display, the terminal is chosen.
start_pane 80 25 "cd $work && env -u DISPLAY -u WAYLAND_DISPLAY -u CORVANE_DISPLAY $corvane"
check "without a display corvane chooses the terminal" wait_until screen_has_text
send Escape
check "and ends on Esc with status 0" ended_cleanly_with 0
stop_tmux

# With neither a display nor a terminal it says why and ends with status 1.
no_front_end() {
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u CORVANE_DISPLAY "$corvane" \
        </dev/null >"$work/out.txt" 2>"$work/err.txt")
    local status=$?
    [ $status -eq 1 ] && grep -q "no display" "$work/err.txt" && grep -q "not a terminal" "$work/err.txt"
}
check "without display or terminal: a message and status 1" no_front_end

echo "$FAILURES failures"
[ "$FAILURES" -eq 0 ]
