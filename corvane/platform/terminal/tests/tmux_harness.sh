# Helpers for driving a program inside a private tmux server: start it in a pane of a
# given size, type keys, read the screen, and see how the program left the terminal.
# Sourced by the terminal tests. The command runs inside a small shell that records the
# terminal modes before and after and prints "EXIT=<status>" and "RESTORED" or "BROKEN".

# tmux and the program in the pane show UTF-8 only under a UTF-8 locale, whatever the
# caller's environment holds (a fresh machine often has LANG unset).
export LANG=C.UTF-8
export LC_ALL=C.UTF-8

TMUX_SOCKET="corvane-test-$$"
TMUX_PANES=0
TMUX_TERM="${TMUX_TERM:-tmux-256color}"

tmx() { tmux -L "$TMUX_SOCKET" -f /dev/null "$@"; }

# start_pane COLS ROWS COMMAND...: runs COMMAND in a new detached session "t".
start_pane() {
    local cols=$1 rows=$2
    shift 2
    local command="$*"
    # A fresh server for every pane: a server still shutting down cannot be reused.
    TMUX_PANES=$((TMUX_PANES + 1))
    TMUX_SOCKET="corvane-test-$$-$TMUX_PANES"
    # The wrapper outlives a Ctrl+C or Ctrl+\ meant for the program, as an interactive shell
    # would.
    local wrapper="trap : INT QUIT; before=\$(stty -g); $command; s=\$?; after=\$(stty -g);"
    wrapper+=" if [ \"\$before\" = \"\$after\" ]; then echo RESTORED; else echo BROKEN; fi;"
    wrapper+=" echo EXIT=\$s; sleep 600"
    tmx new-session -d -s t -x "$cols" -y "$rows" "TERM=$TMUX_TERM sh -c '$wrapper'"
    tmx set-option -g status off >/dev/null
}

stop_tmux() { tmx kill-server 2>/dev/null || true; }

screen_text() { tmx capture-pane -p -t t; }
screen_escapes() { tmx capture-pane -p -e -t t; }
send() { tmx send-keys -t t "$@"; }
pane_flag() { tmx display-message -p -t t "#{$1}"; }

# The pids of the children of a process, from /proc (field 4 of stat is the parent).
children_of() {
    cat /proc/[0-9]*/stat 2>/dev/null | awk -v parent="$1" '$4 == parent {printf "%s ", $1}'
}

# program_pid BINARY: the pid of the process in the pane running BINARY.
program_pid() {
    local binary pending pid
    binary=$(readlink -f "$1")
    pending=$(pane_flag pane_pid)
    while [ -n "$pending" ]; do
        set -- $pending
        pid=$1
        shift
        pending="$* $(children_of "$pid")"
        pending=${pending# }
        [ "$(readlink -f "/proc/$pid/exe" 2>/dev/null)" = "$binary" ] && { echo "$pid"; return 0; }
        [ -z "${pending// /}" ] && pending=""
    done
    return 1
}

# wait_for TEXT [SECONDS] [GREP-OPTION]: waits until TEXT is on the screen (with -x: is a
# whole line, trailing blanks aside); fails with the screen shown.
wait_for() {
    local text=$1 limit=${2:-5} option=${3:-}
    local deadline=$((SECONDS + limit))
    while [ $SECONDS -le $deadline ]; do
        if screen_text | sed 's/ *$//' | grep -qF $option -- "$text"; then return 0; fi
        sleep 0.05
    done
    echo "timed out waiting for: $text" >&2
    screen_text >&2
    return 1
}

# line_has_blink TEXT: the screen line holding TEXT switches blinking on before it.
line_has_blink() {
    screen_escapes | grep -F -- "$1" | grep -qF "$(printf '\033[5m')"
}

# cursor_at X Y: the cursor is visible at 0-based column X, row Y (waits a moment for it).
cursor_at() {
    local deadline=$((SECONDS + 5))
    while [ $SECONDS -le $deadline ]; do
        [ "$(pane_flag cursor_flag) $(pane_flag cursor_x) $(pane_flag cursor_y)" = "1 $1 $2" ] && return 0
        sleep 0.05
    done
    return 1
}

# line_has_sgr TEXT CODE...: the screen line holding TEXT sets each of the SGR codes.
line_has_sgr() {
    local text=$1 line code
    shift
    line=$(screen_escapes | grep -F -- "$text")
    for code in "$@"; do
        printf '%s' "$line" | grep -qF "$(printf '\033[%sm' "$code")" || return 1
    done
}

FAILURES=0
check() {
    local name=$1
    shift
    if "$@"; then
        echo "ok: $name"
    else
        echo "FAILED: $name" >&2
        FAILURES=$((FAILURES + 1))
    fi
}

# Checks that the program ended with status $1 and left the terminal as it found it:
# modes restored, normal screen, cursor visible.
ended_cleanly_with() {
    wait_for "EXIT=$1" 5 && screen_text | grep -qx "RESTORED" &&
        [ "$(pane_flag alternate_on)" = "0" ] && [ "$(pane_flag cursor_flag)" = "1" ]
}
