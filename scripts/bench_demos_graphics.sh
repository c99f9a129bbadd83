#!/usr/bin/env bash
# Builds the graphics demonstration benchmark in Release and prints the CPU time of one
# unpaced pass of effect L (256-colour show) and of one pyramid intro in the machine model:
# scripts/bench_demos_graphics.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"
release_build "$root/build-release" corvane_demos_graphics_bench
"$root/build-release/bench/corvane_demos_graphics_bench"
