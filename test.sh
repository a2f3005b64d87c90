#!/bin/sh
# Builds Moxil and runs every test: unit and script tests, the window under Xvfb, the installed
# program and its Debian package, the page in headless Chromium and Firefox, then each fuzz
# target briefly.
set -e
cd "$(dirname "$0")"
tools/need-packages.sh cmake make g++ pkg-config libsdl2-dev libx11-xcb-dev libpng-dev zlib1g-dev libzstd-dev libpugixml-dev nlohmann-json3-dev \
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev tiled imagemagick xfonts-utils bdf2psf \
  xvfb xdotool openbox libxtst-dev xauth x11-utils desktop-file-utils appstream lintian dpkg-dev python3 strace \
  emscripten chromium firefox-esr nodejs
# npm comes with some builds of Node.js and as a package of its own with Debian's.
command -v npm >/dev/null || tools/need-packages.sh npm
cmake -S . -B build-test -DMOXIL_TESTS=ON -DMOXIL_BENCH=ON >/dev/null
cmake --build build-test -j"$(nproc)"
(cd build-test && ctest --output-on-failure -j"$(nproc)")
# The page, built with Emscripten from this build's workspace, played in headless Chromium and Firefox.
MOXIL_WORKSPACE=build-test/workspace web/build.sh build-web >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/page_run.mjs build-web/site build-test/moxil-play build-test/workspace tests/e2e/tour.play \
  build-test/web-page
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DMOXIL_FUZZ=ON -DMOXIL_TESTS=OFF -DMOXIL_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)"
fuzz/run_all.sh build-fuzz 5
