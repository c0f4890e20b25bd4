#!/usr/bin/env bash
# Installs the Debian packages the native build, the tests and the benchmarks need.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config clang-format libgtest-dev libbenchmark-dev libgmp-dev libsqlite3-dev
  # The window and its pictures: GLFW on OpenGL ES 3.0 (Mesa's drivers when there is no GPU),
  # PNGs through stb, options through CLI11, and a virtual screen for the screenshot test.
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libstb-dev libcli11-dev xvfb xauth)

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
