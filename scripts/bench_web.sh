#!/usr/bin/env bash
# Figures of corvane's web page in headless chromium: module and page sizes, time to the
# first menu, and the processor use of the browser while the menu waits (against an empty
# page). Usage: scripts/bench_web.sh [RUNS] [SECONDS]   (default 5 runs of 5 seconds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/web.sh" >/dev/null
work="$root/build/corvane/platform/web/browser-test"
here="$root/corvane/platform/web/tests/browser"
mkdir -p "$work"
if [ ! -d "$work/node_modules" ] || ! cmp -s "$here/package-lock.json" "$work/package-lock.json"; then
    cp "$here/package.json" "$here/package-lock.json" "$work/"
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
NODE_PATH="$work/node_modules" node "$root/corvane/platform/web/bench/page_figures.cjs" \
    "$root/build/web" "$(command -v chromium)" "${1:-5}" "${2:-5}"
