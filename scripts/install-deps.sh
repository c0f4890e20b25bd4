#!/usr/bin/env bash
# Installs the Debian packages the native build, the tests, the benchmarks and CI need:
# libboost-dev for the cpp_int BigInteger backend, clang (with its sanitizer and libFuzzer
# runtimes) for the fuzz targets, clang-format for the format check.
#   scripts/install-deps.sh --web   also the browser build's: Debian's emscripten (with its node),
#                                   Chromium for the browser test, and the test's npm packages
set -euo pipefail
web=false
[ "${1:-}" = "--web" ] && web=true

packages=(build-essential cmake ninja-build pkg-config git clang-format clang libclang-rt-14-dev
    libgtest-dev libbenchmark-dev libgmp-dev libboost-dev libsqlite3-dev nlohmann-json3-dev
    libopenal-dev libstb-dev fonts-dejavu-core python3-fonttools libcli11-dev
    # The window and its pictures: GLFW on OpenGL ES 3.0 (Mesa's drivers when there is no
    # GPU), PNGs through stb, and a virtual screen for the screenshot test.
    libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri xvfb xauth)
if $web; then
  # emscripten brings clang and lld; chromium drives the browser test headless. npm comes with
  # the machine's nodejs (it may not be Debian's, whose separate npm package would clash).
  packages+=(emscripten nodejs chromium)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if $web; then
  # playwright-core only, at the locked version: it drives Debian's chromium and downloads no
  # browser of its own.
  (cd "$(dirname "$0")/../tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
