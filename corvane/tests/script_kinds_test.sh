#!/usr/bin/env bash
# A headless script that is missing, a directory or a FIFO is refused before anything runs:
# the message names it and the status is 1. A FIFO is never opened (no writer would come),
# so a run that waits on it fails by the timeout instead of passing.
#
#   script_kinds_test.sh BINARY
set -euo pipefail

binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/directory"
mkfifo "$work/fifo"

failed=0
for kind in missing directory fifo; do
    status=0
    (cd "$work" && CORVANE_DISPLAY=headless CORVANE_SCRIPT="$work/$kind" \
        timeout 10 "$binary" >/dev/null 2>"$work/$kind.log") || status=$?
    want="corvane: cannot read the script $work/$kind"
    if [ "$status" != 1 ] || [ "$(cat "$work/$kind.log")" != "$want" ]; then
        echo "$kind: status $status, message: $(cat "$work/$kind.log")"
        failed=1
    fi
done
exit $failed
