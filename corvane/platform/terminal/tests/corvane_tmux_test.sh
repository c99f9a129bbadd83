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

for i in $(seq 10 59); do : >"$work/file-$i"; done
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
# Ctrl+C at the prompt drops the typed line and shows a fresh prompt; corvane stays.
send "echo dropped"
send C-c
check "Ctrl+C at the prompt drops the line" wait_for "echo dropped^C"
send "echo still here" Enter
check "and corvane takes the next line" wait_for "still here" 5 -x
# A key ends the pause after a program; keys are typed again once corvane's screen is back.
corvane_screen_back() {
    local deadline=$((SECONDS + 5))
    while [ $SECONDS -le $deadline ]; do
        [ "$(pane_flag alternate_on)" = 1 ] && return 0
        sleep 0.05
    done
    return 1
}
send Space
corvane_screen_back
# A program that needs a terminal gets the real one, of the pane's size, in the foreground;
# after a key corvane's screen is drawn again.
# (cut prints its process group and the terminal's foreground group.)
send "sh -c 'stty size; tty; cut -d\" \" -f5,8 /proc/self/stat'" Enter
check "a program at the prompt runs on the terminal itself" wait_for "25 80" 5 -x
check "it is a real terminal" wait_for "/dev/pts/"
check "in the foreground process group" \
    bash -c "tmux -L $TMUX_SOCKET capture-pane -p -t t | grep -qE '^([0-9]+) \\1 *\$'"
check "on the normal screen, not corvane's" bash -c "[ \"\$(tmux -L $TMUX_SOCKET display -p -t t '#{alternate_on}')\" = 0 ]"
check "a key is asked for before corvane comes back" wait_for "Press any key to continue . . ."
send x
check "then corvane's screen is drawn again" wait_for "Enter EXIT To Return To V.L.M.R. Demo"
check "on its own screen" bash -c "[ \"\$(tmux -L $TMUX_SOCKET display -p -t t '#{alternate_on}')\" = 1 ]"
send "echo after the program" Enter
check "and the prompt takes the next line" wait_for "after the program" 5 -x
send Space
corvane_screen_back
# The program starts in the interpreter's own directory.
mkdir "$work/inner"
send "cd inner" Enter
send "pwd" Enter
check "a program on the terminal starts in the interpreter's directory" wait_for "$work/inner" 5 -x
send Space
corvane_screen_back
send "cd .." Enter
# Ctrl+C at the page prompt of DIR /P ends the listing, not corvane.
send "dir /p" Enter
check "DIR /P stops at a full page" wait_for "Press any key to continue . . ."
send C-c
send "echo after the listing" Enter
check "Ctrl+C ends the listing and corvane goes on" wait_for "after the listing" 5 -x
check "the listing did not go on" bash -c "! tmux -L $TMUX_SOCKET capture-pane -p -t t | grep -q 'file-59'"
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

# While the terminal is too small, keys typed blind run nothing: once it fits, the first
# screen shows with no menu open. Leaving then prints no screen into the small terminal.
start_pane 60 20 "cd $work && CORVANE_DISPLAY=terminal $corvane"
check "a too small terminal gets the message" wait_for "needs a terminal of at least 80x24"
send D 2 Enter
sleep 0.5
tmx resize-window -t t -x 80 -y 25
check "the first screen once the terminal fits" wait_for "About The Program"
check "the keys typed while too small opened nothing" \
    bash -c "! tmux -L $TMUX_SOCKET capture-pane -p -t t | grep -q 'Shell To Dos\|Enter EXIT'"
tmx resize-window -t t -x 60 -y 20
wait_for "needs a terminal of at least 80x24" >/dev/null
send C-c
check "Ctrl+C while too small ends corvane, terminal restored" ended_cleanly_with 130
check "and leaves no screen in the terminal" \
    bash -c "! tmux -L $TMUX_SOCKET capture-pane -p -t t | grep -q 'About The Program'"
stop_tmux

# In a locale without Unicode the frames are drawn with the terminal's line-drawing set
# (Shift Out, then VT100 line pieces) and the shaded background with its checker board.
start_pane 80 25 "cd $work && LC_ALL=C CORVANE_DISPLAY=terminal $corvane"
check "LC_ALL=C: corvane draws its first screen" wait_until screen_has_text
acs_line() { tmx capture-pane -p -e -t t | sed -n "$1p" | grep -q "$(printf '\016')$2"; }
check "LC_ALL=C: the menu bar's frame is drawn with line pieces" acs_line 3 "mqqqqqqqqqqqqqqqqqqqq"
check "LC_ALL=C: the frame's sides are line pieces" acs_line 2 "x"
check "LC_ALL=C: the background is the checker board" acs_line 6 "xaaaaaaaaaa"
send D
check "LC_ALL=C: an opened menu has its frame" wait_for "x2.  Shell To Dos       x"
send Escape Escape
check "LC_ALL=C: ends with status 0" ended_cleanly_with 0
check "LC_ALL=C: the last screen is left on the console in ASCII" \
    bash -c "tmux -L $TMUX_SOCKET capture-pane -p -t t | grep -q '^+=*+\$' &&
             ! tmux -L $TMUX_SOCKET capture-pane -p -t t | LC_ALL=C grep -q '[^ -~]'"
stop_tmux

# In a larger terminal the 80x25 screen is in the middle.
start_pane 100 31 "cd $work && CORVANE_DISPLAY=terminal $corvane"
check "larger terminal: first screen" wait_until screen_has_text
check "larger terminal: the screen is centred" \
    bash -c "tmux -L $TMUX_SOCKET capture-pane -p -t t | sed -n 5p | grep -q '^ \{10\}[^ ]'"
send Escape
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
