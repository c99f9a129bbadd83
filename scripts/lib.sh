# Sourced by the build, benchmark and packaging scripts: what they share.
#   root                   the repository's top folder
#   jobs                   parallel build jobs (the machine's processors)
#   release_build DIR T..  configures DIR in Release and builds targets T.. quietly (the log is
#                          shown and the script ends when the build fails)
#   cpu_ticks PID          user + system clock ticks the process has used so far
#   cpu_percent PID        waits $seconds (set by the caller) and prints the share of one core
#                          the process used meanwhile
#   start_xvfb             starts a private Xvfb and exports DISPLAY when none is set;
#                          stop_xvfb ends it
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

release_build() {
    local dir=$1
    shift
    mkdir -p "$dir"
    if ! { cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release &&
        cmake --build "$dir" -j"$jobs" --target "$@"; } >"$dir/build.log" 2>&1; then
        cat "$dir/build.log" >&2
        exit 1
    fi
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

cpu_percent() {
    local pid=$1 before after ticks
    ticks=$(getconf CLK_TCK)
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * d / t / s}'
}

xvfb_pid=""
start_xvfb() {
    [ -n "${DISPLAY:-}" ] && return 0
    local n
    for n in $(seq 90 120); do [ -e "/tmp/.X11-unix/X$n" ] || break; done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    sleep 1
}
stop_xvfb() { [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; }
