#!/usr/bin/env bash
# Builds the Debian package of kestrel, kestrel-obj and corvane in build-package/:
# a Release build installed under /usr with Debian's hardening flags (dpkg-buildflags), packed
# by CPack with stripped programs and the library dependencies that dpkg-shlibdeps finds.
# Install it with `apt-get install ./build-package/velmora-tools_*.deb`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bash "$root/scripts/setup.sh"
dir="$root/build-package"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
# Only what the package holds is built (the install step would otherwise build every test).
cmake --build "$dir" -j"$jobs" --target kestrel kestrel-obj corvane compressed_docs
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/velmora-tools_*.deb
