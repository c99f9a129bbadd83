#!/usr/bin/env bash
# Builds the fuzz target with Clang (ASan + UBSan) and runs it: run_fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
dir=$root/build-fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSANITIZE=ON -DKESTREL_FUZZ=ON >/dev/null
cmake --build "$dir" --target kestrel_fuzz -j"$(nproc)"
mkdir -p "$dir/fuzz-corpus"
"$dir/bin/kestrel_fuzz" -max_total_time="${1:-60}" -max_len=4096 "$dir/fuzz-corpus"
