#!/usr/bin/env bash
# Measures moxil in a window under Xvfb: the CPU it uses while it waits for input on each of its
# resting screens (main screen, an open drop-down, Pixova, the browser, the browser's name field
# with its caret), the CPU under pointer motion at about 100 events a second, its peak resident
# memory, the window's start-up time and the pointer-to-picture latency. CPU time comes from /proc/PID/schedstat (nanoseconds).
# The screens are reached with xdotool, clicking at screen pixels of the 320 x 200 picture.
#
#   [BENCH_SHOTS=DIR] [BENCH_CPU=N] bench/idle_cpu.sh [BUILD_DIR] [SECONDS]      (defaults: build, 10)
# BENCH_CPU=N runs the program and the start-up probe on core N alone (taskset), for figures
# that other work on a shared machine disturbs less.
set -eu

build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
moxil=$build/moxil
workspace=$build/workspace
settle=2  # what a click starts (zooms, fades) is not idle time

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "idle_cpu.sh: $tool is not installed (apt-get install xvfb xdotool)" >&2; exit 2; }
done
[ -x "$moxil" ] || { echo "idle_cpu.sh: no $moxil; build first" >&2; exit 2; }
[ -d "$workspace" ] || workspace=$build

# A free display number.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
# -noreset: a server resets when its last client leaves, which would be timed as the next start.
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
moxil_pid=
cleanup() {
    # moxil takes SIGTERM as a closed window; the display must outlive it. A screen that asks
    # before closing (or a text field) may keep it open: then it is stopped outright.
    if [ -n "$moxil_pid" ]; then
        kill "$moxil_pid" 2>/dev/null || true
        for _ in $(seq 20); do kill -0 "$moxil_pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$moxil_pid" 2>/dev/null || true
        wait "$moxil_pid" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
sleep 0.5  # the server's own start-up is not the program's
export DISPLAY=":$display"

pin=()
[ -n "${BENCH_CPU:-}" ] && pin=(taskset -c "$BENCH_CPU")

# CPU time of a process so far, in nanoseconds.
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
percent() { awk -v ns="$1" -v s="$2" 'BEGIN { printf "%.3f", 100 * ns / 1e9 / s }'; }

if [ -x "$build/bench/moxil_window_start" ]; then
    # Five starts of the program up to its first frame in a mapped window.
    for _ in 1 2 3 4 5; do
        (cd "$workspace" && "${pin[@]}" "$build/bench/moxil_window_start" "$(date +%s%N)")
    done
fi

cd "$workspace"
"${pin[@]}" "$moxil" &
moxil_pid=$!
sleep "$settle"
kill -0 "$moxil_pid" 2>/dev/null || { echo "idle_cpu.sh: moxil ended during start-up" >&2; exit 1; }
window=$(xdotool search --name '^Moxil' | head -n 1)

# The picture's place in the window: the largest 4:3 rectangle that fits, centred (the shape
# the window opens in).
read -r win_w win_h < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH/ { w = $2 } /HEIGHT/ { h = $2 } END { print w, h }')
steps=$(( win_w / 4 < win_h / 3 ? win_w / 4 : win_h / 3 ))
pic_w=$((4 * steps)) pic_h=$((3 * steps))
off_x=$(( (win_w - pic_w) / 2 ))
off_y=$(( (win_h - pic_h) / 2 ))
# The window pixel at the middle of screen pixel (X, Y).
window_x() { echo $(( off_x + (2 * $1 + 1) * pic_w / 640 )); }
window_y() { echo $(( off_y + (2 * $1 + 1) * pic_h / 400 )); }
at() { xdotool mousemove --window "$window" "$(window_x "$1")" "$(window_y "$2")"; }
click() { at "$1" "$2"; sleep 0.2; xdotool click 1; sleep "${3:-0.5}"; }

# BENCH_SHOTS=DIR keeps a picture of each resting screen there (ImageMagick's import), to see
# that the clicks reached it.
idle() {
    local before after
    if [ -n "${BENCH_SHOTS:-}" ] && command -v import >/dev/null; then
        import -window "$window" "$BENCH_SHOTS/${1// /-}.png"
    fi
    before=$(cpu_ns "$moxil_pid")
    sleep "$seconds"
    after=$(cpu_ns "$moxil_pid")
    echo "idle, $1: $(percent $((after - before)) "$seconds")% of one core over $seconds s"
}

xdotool key --window "$window" Return  # the welcome box
sleep "$settle"
idle "main screen"
if [ -x "$build/bench/moxil_pointer_latency" ]; then
    "$build/bench/moxil_pointer_latency" 50 || true
else
    echo "pointer-to-picture latency: not measured (no bench/moxil_pointer_latency)"
fi
click 10 5                 # Window
idle "Window drop-down open"
click 20 18 "$settle"      # Tile Editor
idle "Pixova"

# One xdotool process moving the pointer in a circle over Pixova, a move every 10 ms.
moves=$((seconds * 100))
chain=$(awk -v n="$moves" -v w="$pic_w" -v h="$pic_h" -v ox="$off_x" -v oy="$off_y" 'BEGIN { for (i = 0; i < n; i++) {
    a = i * 0.05; printf "mousemove --window WIN %d %d sleep 0.01 ", ox + w * (0.5 + 0.3 * cos(a)), oy + h * (0.5 + 0.3 * sin(a)) } }')
before=$(cpu_ns "$moxil_pid")
start=$(date +%s%N)
# shellcheck disable=SC2086
xdotool ${chain//WIN/$window}
end=$(date +%s%N)
after=$(cpu_ns "$moxil_pid")
elapsed=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }')
rate=$(awk -v n="$moves" -v s="$elapsed" 'BEGIN { printf "%.0f", n / s }')
echo "pointer motion over Pixova: $(percent $((after - before)) "$elapsed")% of one core over $elapsed s ($rate moves/s)"

sleep 1
click 10 5                 # File
click 20 28 "$settle"      # Load Tile: the browser
idle "the browser"
click 100 55               # its name field, caret waiting
idle "the browser's name field"

echo "peak resident memory: $(awk '/VmHWM/ { print $2, $3 }' "/proc/$moxil_pid/status")"
