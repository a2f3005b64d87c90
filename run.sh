#!/bin/sh
# Builds Moxil and starts it in its workspace.
set -e
cd "$(dirname "$0")"
tools/need-packages.sh cmake make g++ pkg-config libsdl2-dev libpng-dev libpugixml-dev nlohmann-json3-dev
cmake -S . -B build -DMOXIL_TESTS=OFF -DMOXIL_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target moxil moxil_workspace
cd build/workspace && exec ../moxil
