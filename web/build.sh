#!/bin/sh
# Builds the suite as a web page: the desktop build lays out the sample workspace, zlib's and
# libpng's sources come from Debian, Emscripten builds the program, and build-web/site is the
# static folder to serve (see README).
# usage: web/build.sh [BUILD_DIR]   (default build-web; MOXIL_WORKSPACE=DIR takes that workspace)
set -e
cd "$(dirname "$0")/.."
out=${1:-build-web}
tools/need-packages.sh cmake make g++ pkg-config libsdl2-dev libx11-xcb-dev libpng-dev libpugixml-dev nlohmann-json3-dev \
  emscripten python3
# The sample workspace comes from the desktop build: this one's, or one named by MOXIL_WORKSPACE.
workspace=${MOXIL_WORKSPACE:-}
if [ -z "$workspace" ]; then
  cmake -S . -B "$out/native" -DMOXIL_TESTS=OFF -DMOXIL_BENCH=OFF >/dev/null
  cmake --build "$out/native" -j"$(nproc)" --target moxil_workspace
  workspace=$out/native/workspace
fi
workspace=$(cd "$workspace" && pwd)
# Emscripten's optimiser finds its JavaScript parser among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
web/library_sources.sh "$out/sources"
emcmake cmake -S web -B "$out/wasm" -DMOXIL_WORKSPACE="$workspace" -DMOXIL_LIBRARY_SOURCES="$(pwd)/$out/sources" \
  -DMOXIL_SITE="$(pwd)/$out/site" >/dev/null
cmake --build "$out/wasm" -j"$(nproc)"
echo "web/build.sh: the page is in $out/site; serve it with: python3 -m http.server -d $out/site 8000"
