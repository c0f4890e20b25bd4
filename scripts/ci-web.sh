#!/usr/bin/env bash
# The browser part of CI, timed: builds build-web/ with its wasm test programs, runs the
# BigInteger (cpp_int), engine and economy suites under node, then the browser test in headless
# Chromium against the page served on 127.0.0.1. Screenshots stay in build-web/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
began=$SECONDS
scripts/build-web.sh --tests
built=$SECONDS
ctest --test-dir build-web/cmake --output-on-failure -R '^web\.'
tested=$SECONDS
node tests/web/browser-test.mjs build-web
echo "web: build $((built - began)) s, node suites $((tested - built)) s," \
    "browser test $((SECONDS - tested)) s, $((SECONDS - began)) s in all"
