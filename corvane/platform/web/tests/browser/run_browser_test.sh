#!/usr/bin/env bash
# The web page's test in a real browser (browser_test.cjs): installs puppeteer-core and pngjs
# as package-lock.json pins them into WORK_DIR (no browser download: Debian's chromium is
# used), then runs the test. Exit 77 (skipped) only when chromium or emscripten is missing.
#   run_browser_test.sh PAGE_DIR CORVANE_BINARY WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
corvane=$2
work=$3

skip() {
    echo "skipped: $* (scripts/setup.sh installs it)"
    exit 77
}
chromium=${CHROMIUM:-$(command -v chromium || true)}
[ -n "$chromium" ] || skip "chromium is not installed"
command -v emcmake >/dev/null || skip "emscripten is not installed"
command -v node >/dev/null && command -v npm >/dev/null || skip "node and npm are not installed"
if [ ! -f "$page/corvane.wasm" ]; then
    echo "the page is not built: $page/corvane.wasm is missing"
    exit 1
fi

mkdir -p "$work"
if [ ! -d "$work/node_modules" ] || ! cmp -s "$here/package-lock.json" "$work/package-lock.json"; then
    cp "$here/package.json" "$here/package-lock.json" "$work/"
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
NODE_PATH="$work/node_modules" node "$here/browser_test.cjs" "$page" "$corvane" "$chromium"
