#!/usr/bin/env bash
# Builds the corvane text-output benchmark in Release and prints its figures
# (items_per_second is text cells written per second): scripts/bench_text.sh [benchmark args...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-release
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$(nproc)" --target corvane_text_bench >/dev/null
"$dir/bin/corvane_text_bench" "$@"
