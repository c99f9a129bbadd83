#!/usr/bin/env bash
# Builds the corvane drawing benchmark in Release and prints its figures (items_per_second
# is shapes, fills or text cells per second): scripts/bench_graphics.sh [benchmark args...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-release
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$(nproc)" --target corvane_graphics_bench >/dev/null
"$dir/bin/corvane_graphics_bench" "$@"
