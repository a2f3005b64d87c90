#!/bin/sh
# Runs every fuzz target built in BUILD_DIR for SECONDS seconds over a copy of its seed corpus
# (so the runs never grow the repository). Exits non-zero when any target finds a crash, a leak,
# a hang or a broken promise; the inputs that did it are kept in BUILD_DIR/fuzz-findings.
set -u

here=$(cd "$(dirname "$0")" && pwd)

# The dictionary of a target's format.
dict_for() {
    case $1 in
        array_tile|kudra_tile|map|palette|tile_recognise) echo text_numbers ;;
        block_image|font|tile_set|file_op_tile|file_op_other|map_tile_set) echo block_save ;;
        terrano_inf|play_script|code_target) echo "$1" ;;
        *) echo none ;;
    esac
}

# Options beyond the common ones: the JSON map reader is also run over inputs of megabytes, with
# two such seeds made here, so that a reader slower than linear hits the timeout.
options_for() {
    case $1 in
        convert_json) echo "-max_len=4000000 -len_control=0" ;;
    esac
}

grow_seeds() {
    case $1 in
        convert_json)
            python3 - "$2" <<'PY'
import sys
tail = '{"type":"tilelayer","data":[1]}]}'
head = '{"width":1,"height":1,"layers":['
open(sys.argv[1] + "/big_objects.json", "w").write(head + "{}," * 1000000 + tail)
open(sys.argv[1] + "/big_list.json", "w").write(head + '{"type":"objectgroup","data":[' + "0," * 1000000 + "0]}," + tail)
PY
            ;;
    esac
}

# "run_all.sh --dict NAME" prints the dictionary file for target NAME (nothing when it has none);
# "--options NAME" its options beyond the common ones; "--grow NAME DIR" adds its large seeds to DIR.
if [ $# -eq 2 ] && [ "$1" = "--dict" ]; then
    file="$here/dict/$(dict_for "$2").dict"
    [ -f "$file" ] && echo "$file"
    exit 0
fi
if [ $# -eq 2 ] && [ "$1" = "--options" ]; then
    options_for "$2"
    exit 0
fi
if [ $# -eq 3 ] && [ "$1" = "--grow" ]; then
    grow_seeds "$2" "$3"
    exit 0
fi

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
build=$1
seconds=$2
findings="$build/fuzz-findings"
work=$(mktemp -d "${TMPDIR:-/tmp}/moxil-fuzz-run.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM

status=0
ran=0
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=${target##*/fuzz_}
    corpus="$work/corpus-$name"
    mkdir -p "$corpus"
    if [ -d "$here/corpus/$name" ]; then
        cp "$here/corpus/$name"/* "$corpus"/ 2>/dev/null
    fi
    grow_seeds "$name" "$corpus"
    log="$work/$name.log"
    dict=""
    [ -f "$here/dict/$(dict_for "$name").dict" ] && dict="-dict=$here/dict/$(dict_for "$name").dict"
    printf '%-16s %ss ... ' "$name" "$seconds"
    # TMPDIR puts the target's scratch files inside the run's own directory.
    if TMPDIR="$work" "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=512 \
        -artifact_prefix="$work/$name-" -print_final_stats=1 $dict $(options_for "$name") "$corpus" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
        echo "ok (${runs:-?} runs, ${rate:-?}/s, ${cov:-cov: ?})"
    else
        echo "FINDING"
        tail -n 40 "$log"
        mkdir -p "$findings"
        for artifact in "$work/$name"-*; do
            [ -f "$artifact" ] && cp "$artifact" "$findings"/ && echo "kept $findings/${artifact##*/}"
        done
        status=1
    fi
    ran=$((ran + 1))
done

if [ "$ran" -eq 0 ]; then
    echo "no fuzz targets in $build/fuzz (configure with -DMOXIL_FUZZ=ON)" >&2
    exit 2
fi
exit $status
