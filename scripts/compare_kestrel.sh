#!/usr/bin/env bash
# Differential check of two kestrel binaries: assembles a corpus of sources with each binary and
# compares the listing and object files byte for byte (only the free-memory figure of the
# statistics, which depends on the heap, is blanked), the console text and the exit status.
# The corpus: every .ASM file of the golden cases and of examples/ as the main source, the golden
# command lines, the benchmark's generated source, a few sources of unusual bytes and line
# lengths, the kept fuzz findings, and every run that the end-to-end and golden tests make of the real binary (captured
# by a wrapper in a build of their own). Each case runs with no option and with each of
# -X -C -J -S -K -B -M -D -L8 -T500, with KESTREL_DIAGNOSTICS set (standard error is compared too).
# Usage: scripts/compare_kestrel.sh REFERENCE [CANDIDATE]
#   REFERENCE  a kestrel binary built from the code to compare with (e.g. the main branch)
#   CANDIDATE  defaults to build-release/bin/kestrel of this tree, built in Release
# Environment: COMPARE_BENCH_LINES (default 250000) sizes the benchmark source; COMPARE_ONLY, a
# pattern of case names (e.g. "captured-*"), limits the run to those cases; COMPARE_EXTENDED=1
# adds option E to every run and keeps the captured runs with E (for a reference that has E).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || { sed -n 2,15p "$0" | sed 's/^# \{0,1\}//'; exit 2; }
reference=$(realpath "$1")
dir=$root/build-release
release_build "$dir" kestrel kestrel_bench_source
candidate=$(realpath "${2:-$dir/bin/kestrel}")
option_spread=("" -X -C -J -S -K -B -M -D -L8 -T500)
extended=${COMPARE_EXTENDED:-0}
[ "$extended" = 1 ] && option_spread=(-E -EX -EC -EJ -ES -EK -EB -EM -ED -EL8 -ET500)

scratch=/dev/shm
[ -d "$scratch" ] && [ -w "$scratch" ] || scratch=${TMPDIR:-/tmp}
work=$(mktemp -d "$scratch/kestrel_compare.XXXXXX")
trap 'rm -rf "$work"' EXIT  # kept when cases differ, for a closer look
corpus=$work/corpus
mkdir -p "$corpus"

# A case is a folder of input files with ".args" (NUL-separated arguments) and, when the
# KESTREL variable was set, ".kestrel".
add_case() {  # add_case NAME SOURCE_DIR ARG...
    local name=$1 from=$2
    shift 2
    mkdir -p "$corpus/$name"
    find "$from" -maxdepth 1 -type f ! -name '*.LST' ! -name '*.OBJ' -exec cp {} "$corpus/$name" \;
    printf '%s\0' "$@" >"$corpus/$name/.args"
}

add_folder_sources() {  # every .ASM of a folder as the main source
    local prefix=$1 from=$2 source
    for source in "$from"/*.ASM; do
        add_case "$prefix-$(basename "$source" .ASM)" "$from" "$(basename "$source" .ASM)"
    done
}

for golden in "$root"/kestrel/output/tests/golden/*/; do
    name=$(basename "$golden")
    add_folder_sources "golden-$name" "$golden"
    read -r -a golden_args <"$golden/command"
    add_case "golden-$name-command" "$golden" "${golden_args[@]}"
done
add_folder_sources examples "$root/examples"

mkdir -p "$work/bench"
"$dir/bench/kestrel_bench_source" "$work/bench" "${COMPARE_BENCH_LINES:-250000}" 2>/dev/null
add_case bench "$work/bench" BENCH -T8000

# Unusual bytes and lengths: NUL, carriage returns, tabs near the line limit, lines of 128 to 300
# bytes (longer ones are read in pieces), no final line feed, an empty file, high bytes.
mkdir -p "$work/edge"
long=$(printf 'X%.0s' {1..300})
{
    printf ' DATA 1\0 junk after NUL\n'
    printf 'L1 DATA 2\r\n L2\tDATA\t3\t\t\tcomment\r\n'
    printf '\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tBYTE 7\n'
    printf ' TEXT '\''%s'\''\n' "${long:0:120}" "${long:0:121}" "${long:0:122}" "${long:0:200}"
    printf '* %s\n' "${long:0:125}" "${long:0:126}" "${long:0:127}" "${long:0:128}" "$long"
    printf ' TEXT '\''\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tA'\''\n'
    printf ' DATA \x7f\x80\xff>10,\x01\x1f2\n'
    printf ' COPY EDGE2.ASM\n MOV R1,R2\n END'
} >"$work/edge/EDGE.ASM"
{
    for i in $(seq 1 400); do printf 'E%04d DATA %d,$,E%04d\t\tcomment %s\n' "$i" "$i" "$i" "${long:0:$((i % 90))}"; done
    printf ' BYTE 1'
} >"$work/edge/EDGE2.ASM"
: >"$work/edge/EMPTY.ASM"
add_folder_sources edge "$work/edge"

# The kept fuzz findings: the first byte picks the options (kestrel/core/fuzz/fuzz_arguments.h),
# the rest is the source.
for finding in "$root"/kestrel/core/fuzz/regressions/*; do
    [ "$(basename "$finding")" = README ] && continue
    [ -f "$finding" ] || continue
    selector=$(od -An -tu1 -N1 "$finding" | tr -d ' ')
    letters=-
    ((selector & 1)) && letters+=C
    ((selector & 2)) && letters+=M
    ((selector & 4)) && letters+=L32
    ((selector & 8)) && letters+=T20
    ((selector & 16)) && letters+=X
    ((selector & 32)) && letters+=B
    ((selector & 64)) && letters+=E
    mkdir -p "$work/fuzz"
    tail -c +2 "$finding" >"$work/fuzz/FUZZ.ASM"
    if [ "$letters" = - ]; then
        add_case "fuzz-$(basename "$finding")" "$work/fuzz" FUZZ
    else
        add_case "fuzz-$(basename "$finding")" "$work/fuzz" FUZZ "$letters"
    fi
    rm -rf "$work/fuzz"
done

# The runs the end-to-end and golden tests make, captured by a wrapper around the binary.
capture_build=$root/build-compare
release_build "$capture_build" kestrel kestrel_end_to_end_tests kestrel_golden_tests
capture=$work/captured
mkdir -p "$capture"
mv "$capture_build/bin/kestrel" "$capture_build/bin/kestrel.real"
cat >"$capture_build/bin/kestrel" <<EOF
#!/usr/bin/env bash
# Saves the regular files of the folder, the arguments and KESTREL, then runs kestrel.
case_dir=\$(mktemp -d "$capture/case.XXXXXX")
find . -maxdepth 1 -type f ! -name '*.LST' ! -name '*.OBJ' ! -name console.out -size -4M \\
    -exec cp {} "\$case_dir" \\; 2>/dev/null || true
printf '%s\0' "\$@" >"\$case_dir/.args"
[ -n "\${KESTREL+set}" ] && printf '%s' "\$KESTREL" >"\$case_dir/.kestrel"
exec "$capture_build/bin/kestrel.real" "\$@"
EOF
chmod +x "$capture_build/bin/kestrel"
restore_binary() { mv -f "$capture_build/bin/kestrel.real" "$capture_build/bin/kestrel"; }
("$capture_build/tests/kestrel_end_to_end_tests" >/dev/null 2>&1 || true)
("$capture_build/tests/kestrel_golden_tests" >/dev/null 2>&1 || true)
restore_binary
# Runs with option E (the conventions of other assemblers) are left out unless COMPARE_EXTENDED
# asks for them: a reference from before E refuses the letter, and E's output has no earlier
# form to match.
uses_option_e() {  # uses_option_e CASE_DIR
    local -a args=()
    mapfile -d '' args <"$1/.args"
    local arg
    for arg in "${args[@]}"; do
        case $arg in -*[eE]* | /*[eE]*) return 0 ;; esac
    done
    [ -f "$1/.kestrel" ] && grep -qi e "$1/.kestrel"
}
skipped_e=0
for case_dir in "$capture"/case.*; do
    if [ "$extended" != 1 ] && uses_option_e "$case_dir"; then
        ((skipped_e += 1))
        continue
    fi
    mv "$case_dir" "$corpus/captured-$(basename "$case_dir")"
done

# Runs one binary on a case and leaves what it wrote in a result folder.
run_binary() {  # run_binary BINARY CASE_DIR RESULT_DIR OPTION
    local binary=$1 case_dir=$2 result=$3 option=$4
    local -a args=()
    mapfile -d '' args <"$case_dir/.args"
    [ -n "$option" ] && args+=("$option")
    find "$case_dir" \( -name '*.LST' -o -name '*.OBJ' \) -delete
    local -a environment=(env -u KESTREL SOURCE_DATE_EPOCH=794412429 KESTREL_DIAGNOSTICS=1)
    [ -f "$case_dir/.kestrel" ] && environment+=("KESTREL=$(cat "$case_dir/.kestrel")")
    local status=0
    (cd "$case_dir" && timeout 60 "${environment[@]}" "$binary" "${args[@]}" \
        >"$result.console" 2>&1 </dev/null) || status=$?
    echo "$status" >>"$result.console"
    mkdir -p "$result"
    (cd "$case_dir" && find . \( -name '*.LST' -o -name '*.OBJ' \) -exec cp --parents {} "$result" \;)
    find "$result" -name '*.LST' -exec sed -i 's/^Free   Memory : [0-9]* Bytes/Free   Memory : # Bytes/' {} +
}

cases=0
runs=0
differences=0
for case_dir in "$corpus"/${COMPARE_ONLY:-*}/; do
    case_dir=${case_dir%/}
    ((cases += 1))
    for option in "${option_spread[@]}"; do
        run_binary "$reference" "$case_dir" "$work/expected" "$option"
        run_binary "$candidate" "$case_dir" "$work/actual" "$option"
        ((runs += 1))
        if ! diff -r "$work/expected" "$work/actual" >/dev/null ||
            ! cmp -s "$work/expected.console" "$work/actual.console"; then
            ((differences += 1))
            echo "DIFFERENT: $(basename "$case_dir") option '${option}':" \
                "$(tr '\0' ' ' <"$case_dir/.args")"
            diff -r "$work/expected" "$work/actual" | head -5 || true
            diff "$work/expected.console" "$work/actual.console" | head -5 || true
        fi
        rm -rf "$work/expected" "$work/actual" "$work/expected.console" "$work/actual.console"
    done
done
echo "compare_kestrel: $cases cases, $runs runs with each binary, $differences different" \
    "($skipped_e captured runs with option E left out)"
if [ "$differences" -ne 0 ]; then
    trap - EXIT
    echo "compare_kestrel: the cases are in $corpus"
    exit 1
fi
