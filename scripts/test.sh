#!/usr/bin/env bash
# Builds and runs the whole test suite; takes the same arguments as scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
scripts/build.sh "$@"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
