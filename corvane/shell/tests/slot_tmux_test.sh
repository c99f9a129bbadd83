#!/usr/bin/env bash
# A slot bound to a program that needs a terminal, run by corvane in the terminal front end
# under tmux: the program gets the real terminal (the pane's size, a /dev/pts device), and
# after it corvane's closing line and then its menu are drawn again.
# Usage: slot_tmux_test.sh CORVANE
set -u
corvane=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../platform/terminal/tests/tmux_harness.sh"
work=$(mktemp -d)
trap 'stop_tmux; rm -rf "$work"' EXIT

printf '%s\n' "52 | Terminal size | sh -c 'stty size; tty'" >"$work/Slots.dat"
chmod 644 "$work/Slots.dat"
on_corvanes_screen() { [ "$(pane_flag alternate_on)" = "1" ]; }
on_the_normal_screen() { [ "$(pane_flag alternate_on)" = "0" ]; }

# Not 80x25, so that the size the program reports can only be the terminal's.
start_pane 100 30 "cd $work && CORVANE_DISPLAY=terminal $corvane"
check "corvane shows its menu" wait_for "About The Program"
send S
check "the slot menu shows the bound label" wait_for "Terminal size"
send 2
check "the program sees the terminal's size" wait_for "30 100" 5 -x
check "on a real terminal" wait_for "/dev/pts/"
check "on the normal screen, not corvane's" on_the_normal_screen
check "the terminal waits for a key before corvane comes back" \
    wait_for "Press any key to continue . . ."
send x
check "corvane's closing line follows" wait_for "Press any key to return to V.L.M.R......"
check "on corvane's screen" on_corvanes_screen
send x
check "then the menu is drawn again" wait_for "About The Program"
send S
check "the slot menu still holds the bound label" wait_for "Terminal size"
send Escape
check "Esc ends corvane, terminal restored" ended_cleanly_with 0
stop_tmux
echo "$FAILURES failures"
[ "$FAILURES" -eq 0 ]
