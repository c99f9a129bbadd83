#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the fuzz targets, under both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

jobs=$(nproc)
bash "$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

bash "$root/scripts/build.sh" "$root/build-asan" -DSANITIZE=ON
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs")

# Both fuzz targets (assembler and object reader), about 30 seconds each under the sanitizers.
bash "$root/scripts/fuzz.sh" 30
