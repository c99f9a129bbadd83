#!/usr/bin/env bash
# Starts corvane headless in a read-only directory without "Menu.dat". The recovery's write
# of the defaults fails there, so the program ends with status 1, the failure message once
# on the screen and under it one line naming the file and the system's reason.
#
#   run_read_only_start.sh BINARY
#
# Root (as in CI) is not stopped by permission bits, so the directory is a read-only tmpfs
# mounted in a mount namespace of this test alone. Where mounting is not allowed, an
# unprivileged user gets a directory without write permission; root gets a "Menu.dat" that
# is a link into a path whose parent is a plain file, which no one can create.
set -euo pipefail
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/start"
printf 'clock 2026-12-21 17:07:00\nsnap text %s/failure.txt\n' "$work" >"$work/script"
export binary work
start='cd "$work/start" && CORVANE_DISPLAY=headless CORVANE_SCRIPT="$work/script" \
    timeout 60 "$binary" >"$work/stdout.log" 2>"$work/stderr.log"'

status=0
if unshare -m --propagation private mount -t tmpfs -o ro tmpfs "$work/start" 2>/dev/null; then
    way="a read-only tmpfs"
    reason="Read-only file system"
    unshare -m --propagation private bash -c \
        "mount -t tmpfs -o ro tmpfs \"\$work/start\" && $start" || status=$?
elif [ "$(id -u)" != 0 ]; then
    way="a directory without write permission"
    reason="Permission denied"
    chmod a-w "$work/start"
    bash -c "$start" || status=$?
else
    way="a link under a plain file"
    reason="Not a directory"
    echo "a file" >"$work/plain"
    ln -s "$work/plain/Menu.dat" "$work/start/Menu.dat"
    bash -c "$start" || status=$?
fi
echo "unwritable start directory: $way"

failed=0
check() {  # check WHAT EXPECTED GOT
    if [ "$2" != "$3" ]; then
        echo "$1: expected '$2', got '$3'"
        failed=1
    fi
}
message="Run-time failure: Path/File access error"
detail="Cannot write $work/start/Menu.dat: $reason"
check "exit status" 1 "$status"
check "screen row 1" "$message" "$(sed -n 1p "$work/failure.txt" | sed 's/ *$//')"
# The detail line may wrap onto the next rows when the temporary path is long.
check "screen rows 2-4" "$detail" "$(sed -n 2,4p "$work/failure.txt" | tr -d '\n' | sed 's/ *$//')"
check "messages on the screen" 1 "$(grep -c 'Run-time failure' "$work/failure.txt")"
check "standard error" "corvane: $message"$'\n'"corvane: $detail" "$(cat "$work/stderr.log")"
exit $failed
