#!/usr/bin/env bash
# corvane chooses the window when a display is reachable: under Xvfb, with no terminal and
# no CORVANE_DISPLAY, it must open its window and keep running (it would end at once with
# status 1 if it found nothing to show on). Usage: window_choice_test.sh CORVANE
set -u
corvane=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
xvfb-run -a -s "-screen 0 1024x768x24" \
    env -u CORVANE_DISPLAY SDL_AUDIODRIVER=dummy timeout 3 "$corvane" </dev/null >out.txt 2>err.txt ||
    status=$?
if [ "$status" -ne 124 ]; then
    echo "FAILED: corvane did not stay in its window (status $status)" >&2
    cat err.txt >&2
    exit 1
fi
echo "ok: corvane ran in the window until stopped"
