#!/usr/bin/env bash
# Shows that two builds of the window program put the same picture on the screen: each is run
# under Xvfb with a window manager (openbox), through the main screen, its drop-downs, Pixova
# (at its opening size, resized, full screen and back), Pixova's File menu and browser, Glyvane,
# Terrano and a code generator box, in the 4:3 shape and with square pixels; each screen is read
# back from the X server (ImageMagick's import) and the two builds' pictures are compared pixel
# for pixel (compare -metric AE). Prints one line a picture and the number that differ.
#
#   bench/compare_shots.sh BUILD_A BUILD_B [OUT_DIR]      (OUT_DIR keeps the pictures)
set -eu

[ $# -ge 2 ] || { echo "usage: bench/compare_shots.sh BUILD_A BUILD_B [OUT_DIR]" >&2; exit 2; }
for tool in Xvfb xdotool openbox import compare; do
    command -v "$tool" >/dev/null || { echo "compare_shots.sh: $tool is not installed" >&2; exit 2; }
done
a=$(cd "$1" && pwd)
b=$(cd "$2" && pwd)
out=${3:-$(mktemp -d)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
settle=2

display=120
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
wm= moxil_pid= work=
cleanup() {
    [ -n "$moxil_pid" ] && { kill -KILL "$moxil_pid" 2>/dev/null || true; }
    [ -n "$wm" ] && { kill "$wm" 2>/dev/null || true; }
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
export DISPLAY=":$display"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
work=$(mktemp -d)

# One run of BUILD with OPTIONS, its pictures as OUT/NAME/SHAPE-SCREEN.png.
run() {
    local build=$1 name=$2 shape=$3 option=${4:-}
    rm -rf "$work/ws" && cp -r "$build/workspace" "$work/ws"
    (cd "$work/ws" && exec "$build/moxil" $option 2>/dev/null) &
    moxil_pid=$!
    sleep "$settle"
    local window
    window=$(xdotool search --name '^Moxil' | head -n 1)
    local w h
    read -r w h < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH/ { w = $2 } /HEIGHT/ { h = $2 } END { print w, h }')
    # Screen pixel (X, Y) to the window's pixel in its letterbox, for the shape of this run.
    place() {
        local cw ch pw ph ox oy s
        read -r cw ch < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH/ { w = $2 } /HEIGHT/ { h = $2 } END { print w, h }')
        if [ "$shape" = square ]; then
            s=$(( cw / 320 < ch / 200 ? cw / 320 : ch / 200 )); pw=$((320 * s)); ph=$((200 * s))
        else
            s=$(( cw / 4 < ch / 3 ? cw / 4 : ch / 3 )); pw=$((4 * s)); ph=$((3 * s))
        fi
        ox=$(( (cw - pw) / 2 )); oy=$(( (ch - ph) / 2 ))
        echo $(( ox + (2 * $1 + 1) * pw / 640 )) $(( oy + (2 * $2 + 1) * ph / 400 ))
    }
    click() { xdotool mousemove --window "$window" $(place "$1" "$2"); sleep 0.2; xdotool click 1; sleep "${3:-0.6}"; }
    key() { xdotool key --window "$window" "$1"; sleep "${2:-$settle}"; }
    shot() { mkdir -p "$out/$name"; import -window "$window" "$out/$name/$shape-$1.png"; }

    shot welcome
    key Return; shot main
    click 10 5; shot window-menu
    click 20 18 "$settle"; shot pixova
    xdotool windowsize "$window" 1000 700; sleep 1; shot pixova-1000x700
    xdotool windowsize "$window" "$w" "$h"; sleep 1
    key alt+Return; shot pixova-full-screen
    key alt+Return; shot pixova-back
    click 10 5; shot pixova-file-menu
    click 20 28 "$settle"; shot browser
    key Escape; key Escape
    click 10 5; click 20 28 "$settle"; shot glyvane
    key Escape
    click 10 5; click 20 38 "$settle"; shot terrano
    key Escape
    click 60 5; shot utility-menu
    click 60 18 "$settle"; shot code-generator
    kill -KILL "$moxil_pid" 2>/dev/null || true
    wait "$moxil_pid" 2>/dev/null || true
    moxil_pid=
}

for shape in tall square; do
    option=
    [ "$shape" = square ] && option=--square-pixels
    run "$a" a "$shape" $option
    run "$b" b "$shape" $option
done

differ=0
for picture in "$out"/a/*.png; do
    name=$(basename "$picture")
    size=$(identify -format '%wx%h' "$picture")
    pixels=$(compare -metric AE "$picture" "$out/b/$name" null: 2>&1 || true)
    echo "$name ($size): $pixels pixels differ"
    [ "$pixels" = 0 ] || differ=1
done
echo "pictures in $out"
exit "$differ"
