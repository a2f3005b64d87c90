#!/bin/sh
# Runs every tests/scripts/*.play and the window tour's script through the moxil-play of two
# builds, each in a fresh copy of its workspace with the script's fixture files, and compares
# what each run left (shots and saved files) byte for byte. For checking that a change of code
# alone changes nothing a user sees or keeps.
# usage: tools/compare_plays.sh BUILD_BEFORE BUILD_AFTER [OUT_DIR]
set -eu
before=$(realpath "$1"); after=$(realpath "$2")
out=${3:-$(mktemp -d)}
src=$(cd "$(dirname "$0")/.." && pwd)
# Both runs of a script happen in the same folder, as the browser shows its path; each is then
# moved aside for the comparison.
run() {  # build, script, kept as
    work="$out/run/$(basename "$2" .play)"
    rm -rf "$work" "$3"; mkdir -p "$work" "$(dirname "$3")"
    cp -R "$1/workspace/." "$work"
    fixtures="${2%.play}.files"
    if [ -d "$fixtures" ]; then cp -R "$fixtures/." "$work"; fi
    (cd "$work" && "$1/moxil-play" "$2" >/dev/null 2>&1) || echo "$(basename "$2"): moxil-play status $? ($1)"
    mv "$work" "$3"
}
differ=0
for script in "$src"/tests/scripts/*.play "$src"/tests/e2e/tour.play; do
    name=$(basename "$script" .play)
    run "$before" "$script" "$out/before/$name"
    run "$after" "$script" "$out/after/$name"
    if ! diff -r "$out/before/$name" "$out/after/$name" >/dev/null; then
        echo "differs: $name"; differ=1
    fi
done
count=$(find "$out/after" -type f | wc -l)
echo "compared $count files of $(ls "$out/after" | wc -l) runs in $out"
exit $differ
