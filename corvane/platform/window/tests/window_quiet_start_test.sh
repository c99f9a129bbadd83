#!/usr/bin/env bash
# corvane starts in its window quietly: whatever the sound libraries say on the way to a
# sound device (ALSA without a sound card prints eight lines) does not reach standard error;
# at most one line of corvane's own says that tones are silent. Run with SDL's own choice of
# sound driver, as a user's start is. Usage: window_quiet_start_test.sh CORVANE
set -u
corvane=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
xvfb-run -a -s "-screen 0 1024x768x24" \
    env -u SDL_AUDIODRIVER CORVANE_DISPLAY=window timeout 3 "$corvane" </dev/null >out.txt 2>err.txt
lines=$(wc -l <err.txt)
if [ "$lines" -gt 1 ] || { [ "$lines" -eq 1 ] && ! grep -q '^corvane: no sound device (.*); tones are silent$' err.txt; }; then
    echo "FAILED: corvane's start said more than its one line about sound:" >&2
    cat err.txt >&2
    exit 1
fi
echo "ok: $lines line(s) on standard error: $(cat err.txt)"
