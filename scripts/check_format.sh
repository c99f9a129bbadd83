#!/usr/bin/env bash
# Fails when a C++ file tracked by git differs from what clang-format (.clang-format) makes of
# it; prints the places. Usage: scripts/check_format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "check_format: $(git ls-files '*.cpp' '*.h' | wc -l) files formatted"
