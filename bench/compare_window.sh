#!/usr/bin/env bash
# Measures two builds of the window program side by side: bench/idle_cpu.sh run for one build,
# then the other, ROUNDS times, so that whatever else the machine does falls on both alike. Prints
# min / median / max of each figure for each build: the start-up probe (after launch, after main,
# and its breakdown), idle CPU on each resting screen, CPU under pointer motion, peak resident
# memory and the pointer latency.
#
#   bench/compare_window.sh BUILD_A BUILD_B [ROUNDS] [SECONDS]      (defaults: 5 rounds, 3 s)
# BENCH_CPU=N is passed on to idle_cpu.sh (the program and the probe on core N alone).
set -eu

[ $# -ge 2 ] || { echo "usage: bench/compare_window.sh BUILD_A BUILD_B [ROUNDS] [SECONDS]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
a=$(cd "$1" && pwd)
b=$(cd "$2" && pwd)
rounds=${3:-5}
seconds=${4:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for round in $(seq "$rounds"); do
    for side in a b; do
        build=$a
        [ "$side" = b ] && build=$b
        echo "round $round of $rounds: $build" >&2
        "$here/idle_cpu.sh" "$build" "$seconds" >>"$out/$side" 2>>"$out/errors" || echo "idle_cpu.sh failed for $build" >&2
    done
done

# One figure a line: "NAME<TAB>VALUE", from idle_cpu.sh's lines.
figures() {
    awk '
        /^start-up:/ {
            if (match($0, /window [0-9.]+ ms after main/)) { split(substr($0, RSTART, RLENGTH), w, " "); print "start-up, after main (ms)\t" w[2] }
            if (match($0, /SDL and the window [0-9.]+/)) { n = split(substr($0, RSTART, RLENGTH), w, " "); print "  SDL and the window (ms)\t" w[n] }
            if (match($0, /program.s start [0-9.]+/)) { n = split(substr($0, RSTART, RLENGTH), w, " "); print "  the program'"'"'s start (ms)\t" w[n] }
            if (match($0, /first present [0-9.]+/)) { n = split(substr($0, RSTART, RLENGTH), w, " "); print "  the first present (ms)\t" w[n] }
            if (match($0, /[0-9.]+ ms after launch/)) { split(substr($0, RSTART, RLENGTH), w, " "); print "start-up, after launch (ms)\t" w[1] }
        }
        /^idle, / { name = $0; sub(/:.*/, "", name); v = $0; sub(/^[^:]*: /, "", v); sub(/%.*/, "", v); print name " (%)\t" v }
        /^pointer motion/ { v = $0; sub(/^[^:]*: /, "", v); sub(/%.*/, "", v); print "pointer motion (%)\t" v }
        /^peak resident memory/ { print "peak resident memory (kB)\t" $4 }
        /^pointer-to-picture latency/ { v = $0; sub(/.*median /, "", v); sub(/ ms.*/, "", v); print "pointer latency, median (ms)\t" v }
    ' "$1"
}
figures "$out/a" >"$out/a.tsv"
figures "$out/b" >"$out/b.tsv"

summary() {
    sort -t $'\t' -k1,1 -k2,2g "$1" | awk -F '\t' '
        function flush() {
            if (name == "") return
            printf "%-34s %10s %10s %10s  (%d)\n", name, v[1], v[int((n + 1) / 2)], v[n], n
        }
        $1 != name { flush(); name = $1; n = 0 }
        { v[++n] = $2 }
        END { flush() }'
}
for side in a b; do
    build=$a
    [ "$side" = b ] && build=$b
    echo
    echo "$build"
    printf "%-34s %10s %10s %10s  (runs)\n" "" min median max
    summary "$out/$side.tsv"
done
if [ -s "$out/errors" ]; then
    echo
    echo "messages:"
    sort -u "$out/errors" | head -20
fi
