#!/usr/bin/env bash
# Installs the Debian packages the native build, the tests and the benchmarks need.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config clang-format libgtest-dev libbenchmark-dev libgmp-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev)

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
