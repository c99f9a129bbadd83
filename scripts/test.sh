#!/usr/bin/env bash
# Sets up, builds and runs every test three times: in a normal build, in a Debug build
# (-O0, where code that breaks the one-definition rule shows), and under AddressSanitizer
# and UndefinedBehaviorSanitizer. A fourth build, with link-time optimisation, only links:
# two different definitions of one name anywhere in the tree make it fail (-Werror=odr).
# corvane's web page is built and tested in chromium once, in the normal build (the others
# would build the same page).
# Then the fuzz targets of kestrel and kestrel-obj run under the sanitizers, and the Debian
# package is built and checked with lintian.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

jobs=$(nproc)
run_suite() {
    local dir=$1
    shift
    bash "$root/scripts/build.sh" "$dir" "$@"
    (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

run_suite "$root/build"
run_suite "$root/build-debug" -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WEB=OFF
run_suite "$root/build-asan" -DSANITIZE=ON -DCORVANE_WEB=OFF
bash "$root/scripts/build.sh" "$root/build-lto" -DCORVANE_WEB=OFF -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
    -DCMAKE_CXX_FLAGS="-Wodr -Werror=odr" -DCMAKE_EXE_LINKER_FLAGS="-Wodr -Werror=odr"

# Both fuzz targets (assembler and object reader), about 30 seconds each under the sanitizers.
bash "$root/scripts/fuzz.sh" 30

# The Debian package, built with its hardening flags and checked by lintian.
bash "$root/scripts/check_package.sh"
