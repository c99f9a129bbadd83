#!/usr/bin/env bash
# Runs one scripted headless scenario of a corvane binary and checks what it produced.
#
#   run_scenario.sh BINARY SCENARIO_DIR            compare with SCENARIO_DIR/expected/
#   run_scenario.sh --twice BINARY SCENARIO_DIR    run twice, outputs must be identical
#
# SCENARIO_DIR holds: script (the headless script), optionally status (expected exit
# status, default 0), files/ (copied into the empty working directory first, without write
# permission for group and others) and expected/
# (each file there must be produced with exactly that content). The run happens in a fresh
# temporary directory, so snap files and Menu.dat land there. With CORVANE_UPDATE_EXPECTED=1
# the produced files named in expected/ (all produced files when expected/ does not exist
# yet) are copied into expected/ instead of compared.
set -euo pipefail

twice=0
if [ "${1:-}" = "--twice" ]; then twice=1; shift; fi
binary=$(realpath "$1")
scenario=$(realpath "$2")
want_status=0
[ -f "$scenario/status" ] && want_status=$(cat "$scenario/status")

run_once() {  # run_once DIR: runs the scenario in DIR, prints the exit status
    local dir=$1
    mkdir -p "$dir"
    if [ -d "$scenario/files" ]; then cp -r "$scenario/files/." "$dir/"; fi
    # Whatever the umask of the checkout: corvane runs no slot file that others may write.
    chmod -R go-w "$dir"
    local status=0
    (cd "$dir" && CORVANE_DISPLAY=headless CORVANE_SCRIPT="$scenario/script" \
        timeout 60 "$binary" >stdout.log 2>stderr.log) || status=$?
    echo "$status"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=$(run_once "$work/a")
if [ "$status" != "$want_status" ]; then
    echo "exit status $status, expected $want_status"
    cat "$work/a/stderr.log"
    exit 1
fi

if [ $twice -eq 1 ]; then
    run_once "$work/b" >/dev/null
    diff -r "$work/a" "$work/b" && exit 0
    echo "the two runs differ"
    exit 1
fi

if [ "${CORVANE_UPDATE_EXPECTED:-0}" = "1" ]; then
    mkdir -p "$scenario/expected"
    names=$(ls "$scenario/expected")
    [ -z "$names" ] && names=$(cd "$work/a" && ls | grep -v -e '^stdout.log$' -e '^stderr.log$' || true)
    for f in $names; do cp "$work/a/$f" "$scenario/expected/$f"; done
    echo "updated $scenario/expected"
    exit 0
fi

failed=0
for expected in "$scenario"/expected/*; do
    [ -e "$expected" ] || continue
    name=$(basename "$expected")
    if [ ! -f "$work/a/$name" ]; then
        echo "not produced: $name"
        failed=1
    elif ! diff -u "$expected" "$work/a/$name"; then
        echo "differs: $name"
        failed=1
    fi
done
exit $failed
