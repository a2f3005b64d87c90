#!/usr/bin/env bash
# Long fuzzing runs: every target built in BUILD_DIR for SECONDS seconds, JOBS of them at a time,
# each over its seed corpus grown in OUT_DIR/corpus-NAME (kept there between runs, never in the
# repository) with its format's dictionary. Prints one table row per target: executions per
# second, total executions, coverage and whether it found anything (kept as OUT_DIR/NAME-*).
# Names after OUT_DIR run only those targets.
set -u

if [ $# -lt 4 ]; then
    echo "usage: $0 BUILD_DIR SECONDS JOBS OUT_DIR [TARGET...]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
jobs=$3
out=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out" && out=$(cd "$out" && pwd)

one() {
    name=$1
    corpus="$out/corpus-$name"
    mkdir -p "$corpus" "$out/tmp-$name"
    [ -d "$here/corpus/$name" ] && cp -n "$here/corpus/$name"/* "$corpus"/ 2>/dev/null
    dict=$("$here/run_all.sh" --dict "$name")
    [ -n "$dict" ] && dict="-dict=$dict"
    "$here/run_all.sh" --grow "$name" "$corpus"
    TMPDIR="$out/tmp-$name" "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
        -malloc_limit_mb=512 -artifact_prefix="$out/$name-" -print_final_stats=1 $dict \
        $("$here/run_all.sh" --options "$name") "$corpus" >"$out/$name.log" 2>&1
    rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/$name.log")
    cov=$(grep -o 'cov: [0-9]*' "$out/$name.log" | tail -n 1 | cut -d' ' -f2)
    found=none
    [ "$rc" -ne 0 ] && found="FINDING (see $out/$name.log)"
    printf '| %s | %s | %s | %s | %s |\n' "$name" "${rate:-?}" "${runs:-?}" "${cov:-?}" "$found"
}

echo "| target | exec/s | executions | coverage (edges) | findings |"
echo "|---|---|---|---|---|"
if [ $# -eq 0 ]; then
    for target in "$build"/fuzz/fuzz_*; do
        [ -x "$target" ] && set -- "$@" "${target##*/fuzz_}"
    done
fi
running=0
for name in "$@"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
    one "$name" &
    running=$((running + 1))
done
wait
