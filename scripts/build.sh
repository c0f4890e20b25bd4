#!/usr/bin/env bash
# Configures and builds everything (game, apps, tests, benchmarks), warnings as errors.
#   scripts/build.sh                      into build/
#   scripts/build.sh DIR [CMAKE-OPTION]... into DIR, with extra options, for example
#   scripts/build.sh build-asan -DMT_SANITIZE=address,undefined -DMT_BIGNUM_BACKEND=cpp_int
# MT_JOBS limits the parallel compiles (the default is ninja's, one per core and then some);
# MT_TARGETS builds only the named targets ("mining_game mining_headless") instead of all.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMT_WARNINGS_AS_ERRORS=ON \
    "$@" >/dev/null
targets=()
for target in ${MT_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$dir" ${MT_JOBS:+-j"$MT_JOBS"} "${targets[@]}"
