#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine. Quiet and idempotent:
# packages already present are skipped, and apt is not touched when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config          # compiler and build
  libgtest-dev googletest                   # unit tests
  libbenchmark-dev                          # benchmarks
  clang-format                              # code format
  clang libclang-rt-dev                     # fuzz targets of kestrel and kestrel-obj (scripts/fuzz.sh)
  libsdl2-dev                               # corvane window front end: window, keys, sound
  libncurses-dev                            # corvane terminal front end (ncursesw)
  libpng-dev                                # corvane screenshots and PNG snapshots
  libfreetype-dev fonts-pc                  # corvane: PC ROM fonts rasterised with FreeType
  tmux xvfb xauth                           # corvane front-end tests
  emscripten node-acorn                     # corvane's web page (WebAssembly)
  chromium                                  # corvane's web page tested in a real browser
  openbox xdotool x11-utils                 # corvane window tests: window manager, driving it
  time                                      # /usr/bin/time for peak-memory figures
  lintian                                   # checks the Debian package (scripts/check_package.sh)
)

# node and npm (the browser test's puppeteer-core): the machine's own, else Debian's.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
