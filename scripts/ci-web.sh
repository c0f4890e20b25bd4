#!/usr/bin/env bash
# The browser part of CI, timed: builds build-web/ with its wasm test programs, runs the
# BigInteger (cpp_int), engine and economy suites under node, checks that the players' wasm
# exports no test hook, then runs the browser test in headless Chromium against the test build
# of the page served on 127.0.0.1, and prints the wasm figures. Screenshots stay in
# build-web/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
began=$SECONDS
scripts/build-web.sh --tests
built=$SECONDS
ctest --test-dir build-web/cmake --output-on-failure -R '^web\.'
node tests/web/check-exports.mjs build-web
tested=$SECONDS
node tests/web/browser-test.mjs build-web
browsed=$SECONDS
# The figures the browser's costs are watched by: a frame, and the number texts.
node build-web/cmake/apps/mining_frames.js --bench-frames 600 | tail -n 3
node build-web/cmake/apps/number_texts.js --rounds 3
echo "web: build $((built - began)) s, node suites $((tested - built)) s," \
    "browser test $((browsed - tested)) s, figures $((SECONDS - browsed)) s," \
    "$((SECONDS - began)) s in all"
