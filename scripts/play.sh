#!/usr/bin/env bash
# Builds the game and plays it headless: ten minutes of game time, then the same player comes
# back eight hours later and plays one minute more on the same save.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
data="${MINING_TYCOON_DATA_DIR:-$PWD/build/play-data}"
mkdir -p "$data"
echo "--- first run ---"
build/apps/mining_headless --data-dir "$data" --new-game --seconds 600 "$@"
echo
echo "--- eight hours later ---"
build/apps/mining_headless --data-dir "$data" --away 28800 --seconds 60 "$@"
