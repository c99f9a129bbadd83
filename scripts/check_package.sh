#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it with lintian: any error or
# warning fails. Usage: scripts/check_package.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=$(bash "$root/scripts/package.sh" | tail -1)
# lintian notes once that it runs as root (CI does); that line is no finding.
lintian --fail-on error,warning "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || { echo "check_package: lintian failed" >&2; exit 1; }
echo "check_package: $(basename "$deb") passes lintian"
