#!/usr/bin/env bash
# Checks that a program heard the same tones after others ran as in a fresh session.
#
#   tone_log_tail.sh FRESH_LOG LATER_LOG
#
# Both are tone logs of the headless "sound" step (start, frequency, duration per line).
# The last lines of LATER_LOG, as many as FRESH_LOG has, must be FRESH_LOG's tones moved in
# time as a whole: frequencies and durations equal, every start moved by the same amount as
# the first one, give or take 20 ms (the programs poll the clock in steps of a few ms).
set -euo pipefail
fresh=$1
later=$2
count=$(wc -l <"$fresh")
if [ "$(wc -l <"$later")" -lt "$count" ]; then
    echo "$later has fewer tones than $fresh"
    exit 1
fi
tail -n "$count" "$later" | paste -d ' ' "$fresh" - | awk '
    NR == 1 { shift = $4 - $1 }
    {
        moved = $4 - shift - $1
        if ($2 != $5 || $3 != $6 || moved > 0.02 || moved < -0.02) {
            printf "tone %d: fresh %s %s %s, later %s %s %s (moved %.4f s more)\n",
                   NR, $1, $2, $3, $4, $5, $6, moved
            bad = 1
        }
    }
    END { exit bad }'
