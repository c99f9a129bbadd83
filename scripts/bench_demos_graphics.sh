#!/usr/bin/env bash
# Builds the graphics demonstration benchmark in Release and prints the CPU time of one
# unpaced pass of effect L (256-colour show) and of one pyramid intro in the machine model:
# scripts/bench_demos_graphics.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-release
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --build "$dir" -j6 --target corvane_demos_graphics_bench >"$log" 2>&1 || { cat "$log"; exit 1; }
"$dir/bin/corvane_demos_graphics_bench"
