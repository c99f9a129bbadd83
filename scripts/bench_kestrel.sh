#!/usr/bin/env bash
# End-to-end figures of kestrel: builds in Release, generates a large source with its COPY files,
# assembles it a few times (listing and object written) and prints source lines per second (best
# and median wall-clock time; the CPU time, user and system, of the best run beside it, which a
# busy machine disturbs less) and the peak memory, without and with the cross-reference (-X).
# Usage: scripts/bench_kestrel.sh [LINES] [RUNS]    (defaults 250000 and 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lines=${1:-250000}
runs=${2:-7}
dir=$root/build-release
[ -x /usr/bin/time ] || { echo "bench_kestrel: /usr/bin/time is missing (package time, scripts/setup.sh)" >&2; exit 1; }
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$(nproc)" --target kestrel kestrel_bench_source >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$dir/bin/kestrel_bench_source" "$work" "$lines" 2>"$work/generator.txt"
total=$(cat "$work"/*.ASM | wc -l)
echo "source: $total lines in $(ls "$work"/*.ASM | wc -l) files ($(cat "$work/generator.txt"))"

# One run: prints "microseconds peak_kb cpu_seconds"; the listing must end without errors.
run_once() {
    local start end
    start=$(date +%s%N)
    (cd "$work" && /usr/bin/time -f "%M %U %S" -o "$work/time.txt" \
        "$dir/bin/kestrel" BENCH -T8000 "$@" >"$work/console.txt")
    end=$(date +%s%N)
    if ! grep -aq "^No Errors" "$work/BENCH.LST" || grep -q WARNING "$work/console.txt"; then
        echo "bench_kestrel: the run did not end cleanly:" >&2
        cat "$work/console.txt" >&2
        exit 1
    fi
    read -r peak user system <"$work/time.txt"
    echo "$(( (end - start) / 1000 )) $peak $(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')"
}

# Runs kestrel RUNS times with the given options and prints the figures.
measure() {
    local label=$1
    shift
    local results
    results=$(for _ in $(seq "$runs"); do run_once "$@"; done | sort -n)
    local best median peak cpu
    best=$(echo "$results" | head -1 | cut -d' ' -f1)
    cpu=$(echo "$results" | head -1 | cut -d' ' -f3)
    median=$(echo "$results" | sed -n "$(( (runs + 1) / 2 ))p" | cut -d' ' -f1)
    peak=$(echo "$results" | cut -d' ' -f2 | sort -n | tail -1)
    awk -v label="$label" -v lines="$total" -v best="$best" -v median="$median" -v peak="$peak" \
        -v cpu="$cpu" \
        'BEGIN { printf "%-18s best %8.0f lines/s (%.3f s, CPU %.2f s)  median %8.0f lines/s (%.3f s)  peak RSS %.1f MB\n",
                 label, lines / (best / 1e6), best / 1e6, cpu, lines / (median / 1e6),
                 median / 1e6, peak / 1024 }'
}

measure "kestrel BENCH"
measure "kestrel BENCH -X" -X
grep -aq "SYMBOL VALUE  DEFN   REFERENCES" "$work/BENCH.LST" ||
    { echo "bench_kestrel: -X wrote no cross-reference" >&2; exit 1; }
echo "listing $(stat -c %s "$work/BENCH.LST") bytes, object $(stat -c %s "$work/BENCH.OBJ") bytes" \
    "(last run, -X); $(grep -a "No. of Symbols" "$work/BENCH.LST")"
