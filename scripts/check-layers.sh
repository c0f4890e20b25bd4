#!/usr/bin/env bash
# Fails on an include that crosses a layer (docs/layers.md). The build already refuses a
# header of a target that is not linked; this check also catches what the include path cannot
# see: system and library headers in the wrong place, and paths that climb out with "..".
#
#   engine/  includes no game/ and no apps/
#   game/    includes no apps/
#   platform headers (SQLite, GL, GLFW, OpenAL, EGL, emscripten, X11) only in a backends/
#   folder or in apps/; the big-number libraries (GMP, Boost) only in engine/bignum/backends/
#   the test doubles (engine/testing/) in no engine/, game/ or apps/ file but the tool runs
#   (apps/mining_frames.cpp): they are linked only into tests, benchmarks and tools
#   no include path with ".." in engine/, game/ or apps/
set -euo pipefail
cd "$(dirname "$0")/.."

platform='(sqlite3\.h|GL/|GLES[0-9]*/|EGL/|KHR/|GLFW/|AL/|emscripten[./]|X11/)'
bignum='(gmp\.h|gmpxx\.h|boost/)'

# Every include of the tracked C++ files under the given folders, as file:line:included-path.
includes() {
    git ls-files -z -- "$@" | grep -z -E '\.(h|hpp|cpp|cc|inc)$' |
        xargs -0 -r grep -H -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' |
        sed -E 's/^([^:]*:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1:\2/' ||
        true
}

failures=0
report() {
    local rule=$1
    local line
    while IFS= read -r line; do
        echo "layers: $rule: $line" >&2
        failures=$((failures + 1))
    done
}

# Includes of the given folders whose included path matches an extended regular expression.
matching() {
    local pattern=$1
    shift
    includes "$@" | awk -F: -v pattern="$pattern" '$3 ~ pattern'
}

report "engine/ must not include game/ or apps/" < <(matching '^(game|apps)/' engine)
report "game/ must not include apps/" < <(matching '^apps/' game)
report "engine/testing/ only in tests, benchmarks and tool runs" < <(
    matching '^engine/testing/' engine game apps |
        grep -v -E '^(engine/testing/|apps/mining_frames\.cpp:)' || true)
report "a path must not climb with .." < <(matching '(^|/)\.\.(/|$)' engine game apps)
report "platform headers only in backends/ or apps/" < <(
    matching "^$platform" engine game | grep -v -E '^[^:]*/backends/' || true)
report "GMP and Boost only in engine/bignum/backends/" < <(
    matching "^$bignum" engine game apps | grep -v -E '^engine/bignum/backends/' || true)

if [ "$failures" -gt 0 ]; then
    echo "layers: $failures include(s) cross a layer" >&2
    exit 1
fi
echo "layers: ok"
