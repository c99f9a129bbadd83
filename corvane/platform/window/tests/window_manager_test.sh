#!/usr/bin/env bash
# corvane's window on a real X display (Xvfb), with a window manager (openbox) and without:
# the picture fills the largest 4:3 size that fits (1280x960 in full screen on 1280x1024,
# 900x675 in a 900x700 window), a window made smaller than 720x540 from outside comes back
# to that size, a screenshot is announced in corvane's own form, and a window destroyed
# from outside ends corvane as closing it does (status 0, every line on standard error
# corvane's, Menu.dat intact).
# Usage: window_manager_test.sh CORVANE [SHOTS_DIR]   (SHOTS_DIR: keep the windows as PNG)
set -u
here=$(cd "$(dirname "$0")" && pwd)
corvane=$(readlink -f "$1")
shots=${2:-}
source "$here/x_harness.sh"
work=$(mktemp -d)
trap 'x_stop; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# geometry WINDOW: "X Y W H" of the window's inside on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                            /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

# picture_is WINDOW W H NAME: the picture in the window is W x H, centred.
picture_is() {
    local window=$1 want_w=$2 want_h=$3 name=$4 png=()
    [ -n "$shots" ] && png=("$shots/$name.png")
    sleep 0.5  # a frame for what changed
    # shellcheck disable=SC2046
    python3 "$here/check_picture.py" "$(x_frame_buffer)" $(geometry "$window") "$want_w" \
        "$want_h" "${png[@]}" || fail "$name: the picture is not ${want_w}x${want_h}"
}

start_corvane() {
    (cd "$work" && CORVANE_DISPLAY=window SDL_AUDIODRIVER=dummy exec "$corvane" \
        </dev/null >"$work/out.txt" 2>"$work/err.txt") &
    pid=$!
    if ! window=$(x_window_of "$pid"); then
        fail "no window"
        cat "$work/err.txt" >&2
        return 1
    fi
    sleep 1  # the menu is drawn
}

# ends_like_a_close: destroys the window from outside; corvane must end with status 0.
ends_like_a_close() {
    cp "$work/Menu.dat" "$work/Menu.before"
    xdotool windowclose "$window"
    local status=0
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$1: corvane still runs after its window was destroyed"
        kill "$pid"
    fi
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$1: ended with status $status after its window was destroyed"
    cmp -s "$work/Menu.dat" "$work/Menu.before" || fail "$1: Menu.dat changed"
    if grep -v '^corvane: ' "$work/err.txt" | grep -q .; then
        fail "$1: lines on standard error that are not corvane's:"
        cat "$work/err.txt" >&2
    fi
}

echo "== with a window manager, screen 1280x1024"
x_start 1280x1024 wm
if start_corvane; then
    xdotool windowactivate --sync "$window" 2>/dev/null
    picture_is "$window" 720 540 window_start
    xdotool key alt+Return
    sleep 1
    picture_is "$window" 1280 960 full_screen_1280x1024
    xdotool key alt+Return
    sleep 1
    xdotool windowsize --sync "$window" 900 700
    picture_is "$window" 900 675 window_900x700
    xdotool key ctrl+F12
    sleep 0.5
    grep -q '^corvane: screenshot written to corvane-.*\.png$' "$work/err.txt" ||
        fail "the screenshot is not announced as corvane's"
    ls "$work"/corvane-*.png >/dev/null 2>&1 || fail "no screenshot file"
    ends_like_a_close "with a window manager"
fi
x_stop

echo "== without a window manager, screen 1024x768"
x_start 1024x768
if start_corvane; then
    xdotool windowsize "$window" 600 400
    sleep 1
    read -r _ _ w h <<<"$(geometry "$window")"
    [ "$w" -ge 720 ] && [ "$h" -ge 540 ] || fail "the window stayed at ${w}x${h}"
    picture_is "$window" 720 540 bare_after_600x400
    ends_like_a_close "without a window manager"
fi

[ "$failures" -eq 0 ] && echo "ok: scaling, minimum size, screenshot line and the close from outside"
[ "$failures" -eq 0 ]
