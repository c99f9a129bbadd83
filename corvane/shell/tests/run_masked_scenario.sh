#!/usr/bin/env bash
# Runs a headless scenario of the corvane binary and compares the files in SCENARIO/masked/
# line by line with what the run produced; an expected line "<any>" stands for any line
# that is not blank (text that depends on the host, such as its kernel version or a
# temporary path). The exit status must be that in SCENARIO/status (default 0).
#
#   run_masked_scenario.sh BINARY SCENARIO_DIR
set -euo pipefail
binary=$(realpath "$1")
scenario=$(realpath "$2")
want_status=0
[ -f "$scenario/status" ] && want_status=$(cat "$scenario/status")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -d "$scenario/files" ]; then cp -r "$scenario/files/." "$work/"; fi
status=0
(cd "$work" && CORVANE_DISPLAY=headless CORVANE_SCRIPT="$scenario/script" \
    timeout 60 "$binary" >stdout.log 2>stderr.log) || status=$?

failed=0
if [ "$status" != "$want_status" ]; then
    echo "exit status $status, expected $want_status"
    failed=1
fi
for expected in "$scenario"/masked/*; do
    name=$(basename "$expected")
    produced="$work/$name"
    if [ ! -f "$produced" ]; then
        echo "not produced: $name"
        failed=1
        continue
    fi
    if [ "$(wc -l <"$expected")" != "$(wc -l <"$produced")" ]; then
        echo "line count differs: $name"
        failed=1
        continue
    fi
    line=0
    while IFS= read -r want <&3 && IFS= read -r got <&4; do
        line=$((line + 1))
        if [ "$want" = "<any>" ]; then
            [[ "$got" =~ [^[:space:]] ]] && continue
        elif [ "$want" = "$got" ]; then
            continue
        fi
        echo "$name:$line: expected '$want', got '$got'"
        failed=1
    done 3<"$expected" 4<"$produced"
done
exit $failed
