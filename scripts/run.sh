#!/usr/bin/env bash
# Sets up and builds, assembles the shipped example program with kestrel, and shows corvane
# without a display: a short scripted run writes pictures of a menu, the calendar and the clock.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
out="$root/build/example"
mkdir -p "$out"
cp "$root"/examples/*.ASM "$out"/ 2>/dev/null || true
# The example slot file, private as corvane requires of a file whose commands it runs.
cp "$root/examples/Slots.dat" "$out/Slots.dat"
chmod 644 "$out/Slots.dat"
cd "$out"
status=0
"$root/build/bin/kestrel" MONITOR -X || status=$?
echo "listing: $out/MONITOR.LST"
echo "object:  $out/MONITOR.OBJ"

# corvane, headless: the pictures a display would show, one PNG file per step.
rm -f "$out"/corvane-*.png
CORVANE_DISPLAY=headless CORVANE_SCRIPT="$root/examples/corvane-tour.script" \
    "$root/build/bin/corvane" || status=$?
for picture in "$out"/corvane-*.png; do echo "corvane: $picture"; done
echo "start corvane interactively with: (cd $out && $root/build/bin/corvane)"
exit $status
