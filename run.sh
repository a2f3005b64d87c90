#!/bin/sh
# Builds Moxil and starts it in its workspace.
set -e
cd "$(dirname "$0")"
tools/need-packages.sh cmake make g++ pkg-config libsdl2-dev libx11-xcb-dev libpng-dev zlib1g-dev libzstd-dev libpugixml-dev nlohmann-json3-dev
cmake -S . -B build -DMOXIL_TESTS=OFF -DMOXIL_BENCH=OFF >/dev/null
# Everything the install installs, so that `cmake --install build` works next.
cmake --build build -j"$(nproc)"
cd build/workspace && exec ../moxil
