#!/usr/bin/env bash
# corvane's screens in terminals of other kinds and sizes under tmux: graphics screens with
# their printed text as characters (80x25 and 120x40), a terminal without colours (vt100),
# and the 80x24 terminal. Usage: corvane_screens_tmux_test.sh CORVANE
set -u
corvane=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tmux_harness.sh"
work=$(mktemp -d)
trap 'stop_tmux; rm -rf "$work"' EXIT

# compose TEXT1 COLUMN1 TEXT2 COLUMN2 ...: an 80-column row with each text from its 1-based
# column, trailing blanks left out (as the program's layout places them).
compose() {
    local row
    row=$(printf '%80s' '')
    while [ $# -ge 2 ]; do
        row="${row:0:$(($2 - 1))}$1${row:$(($2 - 1 + ${#1}))}"
        shift 2
    done
    printf '%s\n' "${row%"${row##*[! ]}"}"
}
row_is() { [ "$(screen_text | sed -n "$1p" | sed 's/ *$//')" = "$2" ]; }
wait_row() {
    local deadline=$((SECONDS + 5))
    while [ $SECONDS -le $deadline ]; do row_is "$1" "$2" && return 0; sleep 0.1; done
    echo "row $1 is not: $2" >&2
    screen_text >&2
    return 1
}
start_corvane() { start_pane "$1" "$2" "cd $work && ${3:-} CORVANE_DISPLAY=terminal $corvane"; }

# The option menu in 640x350 graphics at 80x25: every text row as printed.
start_corvane 80 25
wait_for "About The Program" >/dev/null
send O 6
check "80x25 graphics: the title row reads" \
    wait_for "   Professional Highlighted Selective Multiple choice Menu   "
check "80x25 graphics: row 2 reads" wait_row 2 \
    "$(compose "For Velmora" 5 "   M E N U     O N E    C H O I C E S    " 20 "Version 1.1" 65)"
check "80x25 graphics: the frame of asterisks" wait_row 3 "$(printf '%80s' '' | tr ' ' '*')"
check "80x25 graphics: the first options" wait_row 4 \
    "$(compose "BackGround Color :  White    " 1 "Menu Choice 1B   :  Option 1 " 41)"
check "80x25 graphics: the last options" wait_row 20 \
    "$(compose "Menu Choice 1Q   :  Option 1 " 1 "Menu Choice 1R   :  Option 1 " 41)"
check "80x25 graphics: the help rows" wait_row 22 \
    " Left\\Right Arrows to Highlight the Option : Up\\Down Arrows to Pick the Option"
check "80x25 graphics: the second help row" wait_row 23 \
    " TAB Key to Pick Next Option Screen        : ESC Key to Exit to Dos"
send Escape
wait_for "About The Program" >/dev/null
# The colour viewer in 320x200 with its 40-column text grid.
send O 5
check "80x25 colour viewer: the number line reads" wait_for "256 COLOR VGA VIEWER.  NUMBER:  100"
check "80x25 colour viewer: the hint reads" wait_for "Use arrow keys to change color number."
check "80x25 colour viewer: the keys line reads" wait_for "<ESC> Exit, <A> Auto Scan, <R> Random."
send Up
check "80x25 colour viewer: the number follows Up" wait_for "256 COLOR VGA VIEWER.  NUMBER:  101"
send Escape
stop_tmux

# 120x40: the picture is larger than the grid; the text still reads.
start_corvane 120 40
wait_for "About The Program" >/dev/null
send O 6
check "120x40 graphics: the options read" wait_for "Menu Choice 1B   :  Option 1"
check "120x40 graphics: the colour option reads" wait_for "BackGround Color :  White"
check "120x40 graphics: the help row reads" \
    wait_for " TAB Key to Pick Next Option Screen        : ESC Key to Exit to Dos"
send Escape
stop_tmux

# A terminal without colours: graphics as characters by brightness, menus highlighted in
# reverse video, and no crash in any graphics screen.
TMUX_TERM=vt100 start_corvane 80 25
wait_for "About The Program" >/dev/null
send O
wait_for "Date Search/Calender" >/dev/null
check "vt100: the highlighted item is in reverse video" \
    bash -c "tmux -L $TMUX_SOCKET capture-pane -p -e -t t | grep -F 'Date Search/Calender' | grep -qE $'\\e\\\\[(0;)?7m'"
send 5
check "vt100: the colour viewer shows its text" wait_for "256 COLOR VGA VIEWER.  NUMBER:  100"
check "vt100: and the colour as characters" wait_for "@@@@@@@@@@@@@@@@@@@@"
send Escape
wait_for "About The Program" >/dev/null
send O O 7
wait_for "A: Random Boxes" >/dev/null
send F
sleep 1.5
corvane_runs() { program_pid "$corvane" >/dev/null; }
check "vt100: circles in graphics do not end corvane" corvane_runs
send Escape
wait_for "A: Random Boxes" >/dev/null
send Escape
wait_for "About The Program" >/dev/null
send Escape
check "vt100: ends with status 0, the terminal restored" ended_cleanly_with 0
stop_tmux

# 80x24: the menu's footer takes the place of row 24, which holds only background.
start_corvane 80 24
check "80x24: corvane starts" wait_for "About The Program"
send D
check "80x24: the footer is on the last row" wait_row 24 "$(compose "Select The Dos Function You Want To Do." 21)"
check "80x24: the title bar is on the first row" \
    bash -c "tmux -L $TMUX_SOCKET capture-pane -p -t t | sed -n 1p | grep -qF 'Velmora V 4.00'"
send 2
wait_for "Enter EXIT To Return To V.L.M.R. Demo" >/dev/null
for i in $(seq 1 14); do send "rem $i" Enter; done
send "rem last"
check "80x24: the prompt at the bottom is seen" wait_for "rem last"
cursor_on_last_row() { [ "$(pane_flag cursor_flag) $(pane_flag cursor_y)" = "1 23" ]; }
check "80x24: with the cursor on the last row" cursor_on_last_row
stop_tmux
start_corvane 80 23
check "80x23: the enlarge message" wait_for "needs a terminal of at least 80x24"
stop_tmux

echo "$FAILURES failures"
[ "$FAILURES" -eq 0 ]
