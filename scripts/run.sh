#!/usr/bin/env bash
# Sets up, builds, and assembles the shipped example program with kestrel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
out="$root/build/example"
mkdir -p "$out"
cp "$root"/examples/*.ASM "$out"/ 2>/dev/null || true
cd "$out"
status=0
"$root/build/bin/kestrel" MONITOR -X || status=$?
echo "listing: $out/MONITOR.LST"
echo "object:  $out/MONITOR.OBJ"
exit $status
