#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a user gets there: kestrel
# assembles the example, kestrel-obj checks its object file, corvane runs a headless script,
# and every manual page renders without warnings.
#   scripts/check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check_install: $*" >&2; exit 1; }
for program in kestrel kestrel-obj corvane; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done

work="$prefix/work"
mkdir -p "$work"
cp "$prefix"/share/doc/velmora-tools/examples/*.ASM "$work"/
(cd "$work" && SOURCE_DATE_EPOCH=0 "$prefix/bin/kestrel" MONITOR >kestrel.out) ||
  fail "installed kestrel failed on the example"
grep -q "KESTREL normal completion" "$work/kestrel.out" || fail "kestrel did not complete"
"$prefix/bin/kestrel-obj" check "$work/MONITOR.OBJ" | grep -q ": ok," ||
  fail "installed kestrel-obj did not find the example's object file sound"

cat >"$work/menu.script" <<'SCRIPT'
clock 2026-12-22 10:00:00
snap text menu.txt
key Esc
SCRIPT
(cd "$work" && CORVANE_DISPLAY=headless CORVANE_SCRIPT=menu.script "$prefix/bin/corvane") ||
  fail "installed corvane did not end with status 0"
grep -q "Velmora" "$work/menu.txt" || fail "installed corvane did not paint its menu"

pages=("$prefix"/share/man/man1/kestrel.1.gz "$prefix"/share/man/man1/kestrel-obj.1.gz
       "$prefix"/share/man/man6/corvane.6.gz)
for page in "${pages[@]}"; do
  [ -f "$page" ] || fail "manual page $page is not installed"
  warnings=$(zcat "$page" | groff -ww -man -z 2>&1)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null | grep . && fail "man warns on $page"
done
for file in changelog.gz copyright; do
  [ -f "$prefix/share/doc/velmora-tools/$file" ] || fail "$file is not installed"
done
echo "check_install: installed programs and manual pages are sound"
