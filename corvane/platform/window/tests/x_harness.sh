# Sourced by the window tests and benchmarks: a private Xvfb display, optionally with a
# window manager (openbox), corvane's window found and driven with xdotool, and the
# display's frame buffer read back (Xvfb writes it as an XWD file into $x_fb_dir).
#
#   x_start WIDTHxHEIGHT [wm]   starts the display (sets DISPLAY); with "wm" also openbox
#   x_stop                      ends what x_start started
#   x_window_of PID             the X window id of corvane's window (waits up to 15 s)
#   x_frame_buffer              the path of the frame buffer's XWD file

x_xvfb_pid=""
x_wm_pid=""
x_fb_dir=""

x_start() {
    local size=$1 with_wm=${2:-} fifo number
    x_fb_dir=$(mktemp -d)
    fifo="$x_fb_dir/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -fbdir "$x_fb_dir" \
        3>"$fifo" >/dev/null 2>&1 &
    x_xvfb_pid=$!
    read -r number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$number"
    if [ "$with_wm" = wm ]; then
        openbox >/dev/null 2>&1 &
        x_wm_pid=$!
        for _ in $(seq 50); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
            sleep 0.1
        done
    fi
}

x_stop() {
    if [ -n "$x_wm_pid" ]; then kill "$x_wm_pid" 2>/dev/null; wait "$x_wm_pid" 2>/dev/null; fi
    if [ -n "$x_xvfb_pid" ]; then kill "$x_xvfb_pid" 2>/dev/null; wait "$x_xvfb_pid" 2>/dev/null; fi
    [ -n "$x_fb_dir" ] && rm -rf "$x_fb_dir"
    x_wm_pid=""
    x_xvfb_pid=""
    x_fb_dir=""
}

x_window_of() {
    local pid=$1 id
    for _ in $(seq 150); do
        id=$(xdotool search --pid "$pid" --name '^corvane' 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

x_frame_buffer() {
    echo "$x_fb_dir/Xvfb_screen0"
}
