#!/usr/bin/env bash
# Builds the corvane text-output benchmark in Release and prints its figures
# (items_per_second is text cells written per second): scripts/bench_text.sh [benchmark args...]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
release_build "$root/build-release" corvane_text_bench
"$root/build-release/bench/corvane_text_bench" "$@"
