#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it with lintian: any error or
# warning fails. Usage: scripts/check_package.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"
deb=$(bash "$root/scripts/package.sh" | tail -1)
# lintian runs once; its findings are shown and its status decides.
# It notes once that it runs as root (CI does); that line is no finding.
status=0
findings=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
[ -z "$findings" ] || grep -v "running with root privileges" <<<"$findings" || true
[ "$status" -eq 0 ] || { echo "check_package: lintian failed" >&2; exit 1; }
echo "check_package: $(basename "$deb") passes lintian"
