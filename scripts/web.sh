#!/usr/bin/env bash
# Builds corvane's web page into build/web/ (index.html, corvane.js, corvane.wasm): the menu
# shell compiled to WebAssembly with emscripten, its glyphs rasterised by the native build.
# Open it with:  python3 -m http.server -b 127.0.0.1 -d build/web 8000
# and then http://127.0.0.1:8000/ in a browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_WEB=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target corvane_web_page
echo "page built: python3 -m http.server -b 127.0.0.1 -d build/web 8000, then http://127.0.0.1:8000/"
