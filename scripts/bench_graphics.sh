#!/usr/bin/env bash
# Builds the corvane drawing benchmark in Release and prints its figures (items_per_second
# is shapes, fills or text cells per second): scripts/bench_graphics.sh [benchmark args...]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
release_build "$root/build-release" corvane_graphics_bench
"$root/build-release/bench/corvane_graphics_bench" "$@"
