#!/usr/bin/env bash
# Measures moxil in a window under Xvfb: the CPU it uses while it waits for input, its peak
# resident memory, the window's start-up time and, when xdotool is installed, the CPU under
# pointer motion at about 100 events a second.
#
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS]      (defaults: build, 10)
set -eu

build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
moxil=$build/moxil
workspace=$build/workspace
settle=2  # the program's own start (welcome box, fades) is not idle time

for tool in Xvfb; do
    command -v "$tool" >/dev/null || { echo "idle_cpu.sh: $tool is not installed (apt-get install xvfb)" >&2; exit 2; }
done
[ -x "$moxil" ] || { echo "idle_cpu.sh: no $moxil; build first" >&2; exit 2; }
[ -d "$workspace" ] || workspace=$build

# A free display number.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
moxil_pid=
cleanup() {
    # moxil ends on SIGTERM as on a closed window; the display must outlive it.
    if [ -n "$moxil_pid" ]; then kill "$moxil_pid" 2>/dev/null || true; wait "$moxil_pid" 2>/dev/null || true; fi
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
sleep 0.5  # the server's own start-up is not the program's
export DISPLAY=":$display"

hz=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }

if [ -x "$build/bench/moxil_window_start" ]; then
    # Five starts of the window probe; the process's whole run includes loading the libraries.
    for _ in 1 2 3 4 5; do
        begin=$(date +%s%N)
        probe=$("$build/bench/moxil_window_start")
        end=$(date +%s%N)
        echo "start-up: $probe; whole process $(( (end - begin) / 1000000 )) ms"
    done
fi

cd "$workspace"
"$moxil" &
moxil_pid=$!
sleep "$settle"
kill -0 "$moxil_pid" 2>/dev/null || { echo "idle_cpu.sh: moxil ended during start-up" >&2; exit 1; }

before=$(ticks "$moxil_pid")
sleep "$seconds"
after=$(ticks "$moxil_pid")
echo "idle: $(percent $((after - before)) "$seconds")% of one core over $seconds s"

if command -v xdotool >/dev/null; then
    window=$(xdotool search --name '^Moxil$' | head -n 1)
    # One xdotool process moving the pointer in a circle, a move every 10 ms.
    moves=$((seconds * 100))
    chain=$(awk -v n="$moves" 'BEGIN { for (i = 0; i < n; i++) {
        a = i * 0.05; printf "mousemove --window %s %d %d sleep 0.01 ", "WIN", 480 + 300 * cos(a), 300 + 200 * sin(a) } }')
    before=$(ticks "$moxil_pid")
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    xdotool ${chain//WIN/$window}
    end=$(date +%s%N)
    after=$(ticks "$moxil_pid")
    elapsed=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }')
    rate=$(awk -v n="$moves" -v s="$elapsed" 'BEGIN { printf "%.0f", n / s }')
    echo "pointer motion: $(percent $((after - before)) "$elapsed")% of one core over $elapsed s ($rate moves/s)"
else
    echo "pointer motion: not measured (xdotool is not installed)"
fi

echo "peak resident memory: $(awk '/VmHWM/ { print $2, $3 }' "/proc/$moxil_pid/status")"
