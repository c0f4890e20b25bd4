#!/usr/bin/env bash
# Builds the browser build with Debian's emscripten into build-web/:
#   build-web/index.html, game.js, style.css   the page (web/) and its web app manifest
#   build-web/icons/                            the installed game's icons, drawn here from the
#                                               game's colours (scripts/draw-icons.mjs)
#   build-web/service-worker.js                 keeps the page for offline play, with this
#                                               build's version (scripts/web-site.mjs), and
#                                               shows reminders where a page cannot
#   build-web/mining_web.js, mining_web.wasm    the game (the fonts are compiled into the wasm)
#   build-web/cmake/                            the CMake tree, with the wasm test programs
#   build-web/test/                             with --tests: the same page on the browser
#                                               test's build (mining_web_test: its hook and
#                                               a clock it can move), which players never get
#   build-web/bench/frames.html                 with --tests: a frame's CPU cost as a page
# Any static server can serve build-web/ (scripts/play.sh --web does).
#   scripts/build-web.sh [--tests]   --tests also builds the wasm test programs (ctest runs them
#                                    under node: ctest --test-dir build-web/cmake)
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
if [ ! -f "$toolchain" ]; then
    echo "build-web: emscripten is not installed (scripts/install-deps.sh --web)" >&2
    exit 1
fi
# em++'s optimiser runs on node and needs Debian's acorn, which node does not find by itself.
export NODE_PATH=/usr/share/nodejs
out=build-web
cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DMT_WARNINGS_AS_ERRORS=ON -DMT_BUILD_TESTS="$tests" \
    -DMT_BUILD_BENCH=OFF >/dev/null
cmake --build "$out/cmake" ${MT_JOBS:+-j"$MT_JOBS"}
page=(web/index.html web/game.js web/style.css web/manifest.webmanifest)
cp "${page[@]}" "$out/"
cp "$out/cmake/apps/mining_web.js" "$out/cmake/apps/mining_web.wasm" "$out/"
node scripts/web-site.mjs "$out"
if [ "$tests" = ON ]; then
    # The browser test's site: the very page, on the test build.
    mkdir -p "$out/test"
    cp "${page[@]}" "$out/test/"
    cp "$out/cmake/apps/test/mining_web.js" "$out/cmake/apps/test/mining_web.wasm" "$out/test/"
    node scripts/web-site.mjs "$out/test"
    # The frame measure as a page, for the browser test.
    mkdir -p "$out/bench"
    cp tests/web/frames.html "$out/cmake/apps/mining_frames_page.js" \
        "$out/cmake/apps/mining_frames_page.wasm" "$out/bench/"
fi
echo "build-web: $out/index.html"
