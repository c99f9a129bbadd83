#!/usr/bin/env bash
# Builds kestrel's two fuzz targets with Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for SECONDS (default 30): the assembler on source
# bytes, kestrel-obj's object reader on object bytes. Seeds are the golden test files. Any
# finding (crash, sanitizer report, leak, an input slower than 10 s) fails the script; the
# finding is copied to the target's regressions folder, where the tests run it from then on.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
dir=$root/build-fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSANITIZE=ON -DKESTREL_FUZZ=ON >/dev/null
cmake --build "$dir" --target kestrel_fuzz kestrel_obj_fuzz -j"$(nproc)" >/dev/null

golden=$root/kestrel/output/tests/golden
mkdir -p "$dir/corpus-asm" "$dir/corpus-obj" "$dir/findings"
# The assembler target reads its options from the first byte; 0 is no options.
for f in "$golden"/*/*.ASM; do
  { printf '\0'; cat "$f"; } >"$dir/corpus-asm/seed-$(basename "$(dirname "$f")")-$(basename "$f")"
done
# Option E (selector bit 64) is seeded with the example in the conventions of other assemblers.
for f in "$root"/examples/conventions/*.a99 "$root"/examples/conventions/*.asm; do
  { printf '\x40'; cat "$f"; } >"$dir/corpus-asm/seed-e-$(basename "$f")"
done
cp "$golden"/*/*.OBJ "$dir/corpus-obj/"
cp "$root"/kestrel/objtool/fuzz/regressions/* "$dir/corpus-obj/" 2>/dev/null || true
rm -f "$dir/corpus-obj/README"

# run_target NAME CORPUS MAX_LEN REGRESSIONS: fails with the finding kept as a regression input.
run_target() {
  local name=$1 corpus=$2 max_len=$3 regressions=$4
  rm -f "$dir/findings/$name"-*
  echo "fuzz: $name for $seconds s"
  if ! (cd "$dir" && "$dir/fuzz/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$dir/findings/$name-" "$corpus" \
        >"$dir/$name.log" 2>&1); then
    tail -40 "$dir/$name.log"
    mkdir -p "$regressions"
    for finding in "$dir/findings/$name"-*; do
      [ -e "$finding" ] && cp "$finding" "$regressions/" && echo "fuzz: kept $regressions/$(basename "$finding")"
    done
    echo "fuzz: $name found a fault" >&2
    return 1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$dir/$name.log" | sed "s/^/fuzz: $name: /"
}

status=0
run_target kestrel_fuzz "$dir/corpus-asm" 4096 "$root/kestrel/core/fuzz/regressions" || status=1
run_target kestrel_obj_fuzz "$dir/corpus-obj" 8192 "$root/kestrel/objtool/fuzz/regressions" || status=1
exit $status
