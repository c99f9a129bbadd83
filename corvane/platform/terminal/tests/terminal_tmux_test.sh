#!/usr/bin/env bash
# Runs a program over the terminal front end in tmux: keys typed with send-keys must
# arrive as PC key codes, the screen read with capture-pane must show the model, and the
# terminal must be restored on every way out. Usage: terminal_tmux_test.sh PROBE
set -u
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tmux_harness.sh"
trap stop_tmux EXIT
run="CORVANE_DISPLAY=terminal $probe"
wait_until() {
    local deadline=$((SECONDS + 5))
    while [ $SECONDS -le $deadline ]; do "$@" && return 0; sleep 0.1; done
    screen_escapes >&2
    return 1
}

# Key sequences of every common terminal, whatever the pane's TERM says (ncurses decodes
# only those of its terminal description): VT220 (tmux, screen), xterm, rxvt, the Linux
# console, xterm's modifiers.
check_sequences() {
    local sequence expected
    while read -r sequence expected; do
        tmx send-keys -t t -l "$(printf "\e%s" "$sequence")"
        check "TERM=$1: key sequence ESC $sequence gives $expected" wait_for "KEY $expected" 5 -x
        send "z"
        wait_for "KEY 122" 5 -x >/dev/null
    done <<'SEQUENCES'
[1~ 0 71
[4~ 0 79
[7~ 0 71
[8~ 0 79
OH 0 71
OF 0 79
[H 0 71
[F 0 79
[2~ 0 82
[3~ 0 83
[5~ 0 73
[6~ 0 81
[11~ 0 59
[[A 0 59
OQ 0 60
[24~ 0 134
[1;5H 0 119
[1;5C 0 116
SEQUENCES
}

# Keys: every named key arrives as the PC keyboard's code.
start_pane 80 25 "$run keys"
check "starts" wait_for "PROBE READY"
check "code page 437 shown as Unicode" wait_for "PROBE READY ╔═╗"
while read -r key expected; do
    send "$key"
    check "key $key gives $expected" wait_for "KEY $expected" 5 -x
done <<'KEYS'
Up 0 72
Down 0 80
Left 0 75
Right 0 77
Home 0 71
End 0 79
PPage 0 73
NPage 0 81
IC 0 82
DC 0 83
F1 0 59
F10 0 68
F11 0 133
F12 0 134
Enter 13
Tab 9
BSpace 8
a 97
A 65
7 55
/ 47
? 63
KEYS
send M-a
check "Alt+a gives 0 30 (not Esc)" wait_for "KEY 0 30" 5 -x
check_sequences "$TMUX_TERM"
tmx send-keys -t t -l $'\e[99;9~'
send "z"
check "an unknown key sequence is dropped whole" wait_for "KEY 122" 5 -x
tmx send-keys -t t -l $'\e\e'
check "Esc typed twice quickly still arrives as Esc" ended_cleanly_with 0
stop_tmux
# Under TERM=xterm-256color (Home is ESC O H there), tmux's and screen's ESC [ 1 ~ still work.
TMUX_TERM=xterm-256color start_pane 80 25 "$run keys"
wait_for "PROBE READY" >/dev/null
check_sequences xterm-256color
send Escape
stop_tmux
start_pane 80 25 "$run keys"
wait_for "PROBE READY" >/dev/null
send "b"
wait_for "BLINK" >/dev/null
check "blinking text is sent with the blink attribute" line_has_blink "BLINK"
check "PC colour 4 on 1 is the terminal's red on blue" line_has_sgr "BLINK" 31 44
check "PC colour 7 on 0 is the terminal's white on black" line_has_sgr "PROBE READY" 37 40
send "g"
# A red left half and a blue right half: 80 cells of one colour each, no block characters.
half_colours() {
    screen_escapes | sed -n 10p | grep -qF "$(printf '\033[48;5;124m%40s\033[38;5;19m\033[48;5;19m' '')"
}
check "graphics shown in the picture's colours" wait_until half_colours
send "q"
check "back to text after graphics" wait_for "BACK IN TEXT"
send "c"
check "the cursor is shown where the program puts it" cursor_at 19 9
send "w"
wait_for "WIDE" >/dev/null
check "nothing of the 80-column screen is left beside 40 columns" \
    bash -c "! tmux -L $TMUX_SOCKET capture-pane -p -t t | grep -q 888"
# Centred: 20 columns to its left, WIDE in its columns 37-40.
check "40 columns take 40 terminal cells, centred" bash -c "[ \"\$(tmux -L $TMUX_SOCKET capture-pane -p -t t | sed -n 3p | sed 's/ *\$//')\" = \"$(printf '%56s' '')WIDE\" ]"
send Escape
check "Esc ends with status 0 and the terminal restored" ended_cleanly_with 0
stop_tmux

# Without a Unicode locale: line pieces from the terminal's alternate character set.
start_pane 80 25 "LC_ALL=C $run keys"
wait_for "PROBE READY" >/dev/null
check "LC_ALL=C: the double frame is drawn with line pieces" \
    bash -c "tmux -L $TMUX_SOCKET capture-pane -p -e -t t | grep -qF \"PROBE READY $(printf '\016')lqk\""
send Escape
check "LC_ALL=C: ends with status 0" ended_cleanly_with 0
stop_tmux

# A too small terminal gets a message, and the picture once it is large enough.
start_pane 60 20 "$run keys"
check "too small terminal gets a message" wait_for "needs a terminal of at least 80x24"
# Keys typed meanwhile are dropped: nothing shows what they would do.
send a
sleep 0.3
tmx resize-window -t t -x 80 -y 25
check "picture after enlarging" wait_for "PROBE READY"
check "a key typed while too small never arrives" bash -c "! tmux -L $TMUX_SOCKET capture-pane -p -t t | grep -q 'KEY 97'"
send z
check "keys arrive once the screen fits" wait_for "KEY 122" 5 -x
# Ctrl+C ends the program while too small, and no screen is left in the terminal.
tmx resize-window -t t -x 60 -y 20
wait_for "needs a terminal of at least 80x24" >/dev/null
send C-c
check "Ctrl+C while too small ends with status 130, terminal restored" ended_cleanly_with 130
check "no screen is printed into a terminal too small for it" \
    bash -c "! tmux -L $TMUX_SOCKET capture-pane -p -t t | grep -q 'PROBE READY'"
stop_tmux

# A run-time failure restores the terminal and its message is not lost.
start_pane 80 25 "$run keys"
wait_for "PROBE READY" >/dev/null
send "x"
check "failure ends with status 1 and the terminal restored" ended_cleanly_with 1
check "failure message shown after the screen is restored" wait_for "Run-time failure: Probe failure"
stop_tmux

# An unknown terminal is refused with a message, not a crash.
start_pane 80 25 "TERM=no-such-terminal $run keys"
check "unknown terminal gets a message" wait_for "the terminal cannot be used"
check "unknown terminal ends with status 1" ended_cleanly_with 1
stop_tmux

# Signals restore the terminal and end the program with the signal: every one whose
# default action ends the process.
for signal in INT TERM HUP QUIT ABRT PIPE; do
    start_pane 80 25 "ulimit -c 0; $run keys"
    wait_for "PROBE READY" >/dev/null
    pid=$(program_pid "$probe")
    kill -s "$signal" "$pid"
    status=$((128 + $(kill -l "$signal")))
    check "SIG$signal restores the terminal" ended_cleanly_with "$status"
    stop_tmux
done

# Ctrl+\ typed at the keyboard sends SIGQUIT: the terminal is restored.
start_pane 80 25 "ulimit -c 0; $run keys"
wait_for "PROBE READY" >/dev/null
send 'C-\'
check "Ctrl+\\ restores the terminal" ended_cleanly_with 131
stop_tmux

# An exception that nothing catches restores the terminal before its report and the abort.
start_pane 80 25 "ulimit -c 0; $run keys"
wait_for "PROBE READY" >/dev/null
send "q"
check "an uncaught exception restores the terminal" ended_cleanly_with 134
check "and its report is shown" wait_for "probe exception"
stop_tmux

# Ctrl+C typed at the keyboard is a key (the command interpreter gives it its meaning);
# the program goes on.
start_pane 80 25 "$run keys"
wait_for "PROBE READY" >/dev/null
send C-c
check "Ctrl+C arrives as key 3" wait_for "KEY 3" 5 -x
send Escape
check "and the program goes on until Esc" ended_cleanly_with 0
stop_tmux

echo "$FAILURES failures"
[ "$FAILURES" -eq 0 ]
