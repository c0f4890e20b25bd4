#!/usr/bin/env bash
# Installs the Debian packages the native build, the tests, the benchmarks and CI need:
# libboost-dev for the cpp_int BigInteger backend, clang (with its sanitizer and libFuzzer
# runtimes) for the fuzz targets, clang-format for the format check.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config git clang-format clang libclang-rt-14-dev
    libgtest-dev libbenchmark-dev libgmp-dev libboost-dev libsqlite3-dev nlohmann-json3-dev
    libopenal-dev libstb-dev fonts-dejavu-core libcli11-dev
    # The window and its pictures: GLFW on OpenGL ES 3.0 (Mesa's drivers when there is no
    # GPU), PNGs through stb, and a virtual screen for the screenshot test.
    libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri xvfb xauth)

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
