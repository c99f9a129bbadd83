#!/usr/bin/env bash
# Builds the Debian package of kestrel, kestrel-obj and corvane in build-package/:
# a Release build installed under /usr, packed by CPack with the library dependencies that
# dpkg-shlibdeps finds. Install it with `apt-get install ./build-package/velmora-tools_*.deb`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
dir="$root/build-package"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$dir" -j"$(nproc)" --target kestrel kestrel-obj corvane
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/velmora-tools_*.deb
