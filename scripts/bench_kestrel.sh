#!/usr/bin/env bash
# End-to-end figures of kestrel: builds in Release, generates a large source with its COPY files,
# assembles it a few times (listing and object written) and prints source lines per second (best
# and median wall-clock time; the CPU time, user and system, of the best run beside it, which a
# busy machine disturbs less) and the peak memory, without and with the cross-reference (-X).
# Beside each figure stands the floor ratio: kestrel's best time over the best time of only
# reading the sources twice and writing a listing and an object file of the same sizes through
# buffered C streams (kestrel_bench_floor). Everything runs on a memory file system (/dev/shm)
# when there is one, so that the disk does not decide the figures.
# With OPTIONS (for example -E) it instead times the same source without and with those options,
# run after run in turn (without, with, without, ...), and prints both medians and their ratio.
# Usage: scripts/bench_kestrel.sh [LINES] [RUNS] [OPTIONS]    (defaults 250000, 7, none)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
lines=${1:-250000}
runs=${2:-7}
compared_options=${3:-}
dir=$root/build-release
[ -x /usr/bin/time ] || { echo "bench_kestrel: /usr/bin/time is missing (package time, scripts/setup.sh)" >&2; exit 1; }
release_build "$dir" kestrel kestrel_bench_source kestrel_bench_floor

scratch=/dev/shm
[ -d "$scratch" ] && [ -w "$scratch" ] || scratch=${TMPDIR:-/tmp}
work=$(mktemp -d "$scratch/kestrel_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$dir/bench/kestrel_bench_source" "$work" "$lines" 2>"$work/generator.txt"
total=$(cat "$work"/*.ASM | wc -l)
echo "source: $total lines in $(ls "$work"/*.ASM | wc -l) files ($(cat "$work/generator.txt"))"

# One timed command in the work folder: prints "microseconds peak_kb cpu_seconds".
time_once() {
    local start end
    start=$(date +%s%N)
    (cd "$work" && /usr/bin/time -f "%M %U %S" -o "$work/time.txt" "$@" >"$work/console.txt")
    end=$(date +%s%N)
    read -r peak user system <"$work/time.txt"
    echo "$(( (end - start) / 1000 )) $peak $(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')"
}

# One assembler run; the listing must end without errors.
run_once() {
    time_once "$dir/bin/kestrel" BENCH -T8000 "$@"
    if ! grep -aq "^No Errors" "$work/BENCH.LST" || grep -q WARNING "$work/console.txt"; then
        echo "bench_kestrel: the run did not end cleanly:" >&2
        cat "$work/console.txt" >&2
        exit 1
    fi
}

# The floor for the files the last assembler run wrote.
floor_once() {
    time_once "$dir/bench/kestrel_bench_floor" "$work" \
        "$(stat -c %s "$work/BENCH.LST")" "$(wc -l <"$work/BENCH.LST")" \
        "$(stat -c %s "$work/BENCH.OBJ")" "$(wc -l <"$work/BENCH.OBJ")" "$work"/*.ASM
}

# Best, median (microseconds) and peak (KB) of sorted "microseconds peak_kb cpu" lines.
best_of() { echo "$1" | head -1 | cut -d' ' -f1; }
cpu_of() { echo "$1" | head -1 | cut -d' ' -f3; }
median_of() { echo "$1" | sed -n "$(( (runs + 1) / 2 ))p" | cut -d' ' -f1; }
peak_of() { echo "$1" | cut -d' ' -f2 | sort -n | tail -1; }

# Runs kestrel RUNS times with the given options, then the floor RUNS times, and prints the
# figures.
measure() {
    local label=$1
    shift
    local results floors
    results=$(for _ in $(seq "$runs"); do run_once "$@"; done | sort -n)
    floors=$(for _ in $(seq "$runs"); do floor_once; done | sort -n)
    awk -v label="$label" -v lines="$total" -v best="$(best_of "$results")" \
        -v median="$(median_of "$results")" -v peak="$(peak_of "$results")" \
        -v cpu="$(cpu_of "$results")" -v floor="$(best_of "$floors")" \
        'BEGIN { printf "%-18s best %8.0f lines/s (%.3f s, CPU %.2f s)  median %8.0f lines/s (%.3f s)  peak RSS %.1f MB  floor ratio %.1f (floor %.3f s)\n",
                 label, lines / (best / 1e6), best / 1e6, cpu, lines / (median / 1e6),
                 median / 1e6, peak / 1024, best / floor, floor / 1e6 }'
}

# Times the runs without and with the options in turn and prints the medians and their ratio.
measure_options() {
    local plain=() optioned=() t
    read -r -a extra <<<"$compared_options"
    for _ in $(seq "$runs"); do
        t=$(run_once | cut -d' ' -f1)
        plain+=("$t")
        t=$(run_once "${extra[@]}" | cut -d' ' -f1)
        optioned+=("$t")
    done
    local median_plain median_optioned
    median_plain=$(printf '%s\n' "${plain[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    median_optioned=$(printf '%s\n' "${optioned[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    awk -v a="$median_plain" -v b="$median_optioned" -v o="$compared_options" -v n="$runs" \
        'BEGIN { printf "median of %d runs each, in turn: without %.3f s, with %s %.3f s, ratio %.3f\n",
                 n, a / 1e6, o, b / 1e6, b / a }'
}

if [ -n "$compared_options" ]; then
    measure_options
    exit 0
fi

measure "kestrel BENCH"
measure "kestrel BENCH -X" -X
grep -aq "SYMBOL VALUE  DEFN   REFERENCES" "$work/BENCH.LST" ||
    { echo "bench_kestrel: -X wrote no cross-reference" >&2; exit 1; }
echo "listing $(stat -c %s "$work/BENCH.LST") bytes, object $(stat -c %s "$work/BENCH.OBJ") bytes" \
    "(last run, -X); $(grep -a "No. of Symbols" "$work/BENCH.LST")"
