#!/usr/bin/env bash
# Rewrites the expected .LST and .OBJ files of one golden case (or all) from the
# current build, for review with `git diff` before committing:
#   kestrel/output/tests/golden/update.sh [case...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
binary="$root/build/bin/kestrel"
cases=("$@")
[ ${#cases[@]} -eq 0 ] && cases=($(cd "$here" && ls -d */ | tr -d /))
for name in "${cases[@]}"; do
  dir="$here/$name"
  work=$(mktemp -d)
  cp "$dir"/*.ASM "$work"/
  (cd "$work" && env -u KESTREL SOURCE_DATE_EPOCH=794412429 "$binary" $(head -n1 "$dir/command") >/dev/null)
  rm -f "$dir"/*.LST "$dir"/*.OBJ
  cp "$work"/*.LST "$work"/*.OBJ "$dir"/
  rm -rf "$work"
  echo "updated $name"
done
