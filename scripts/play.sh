#!/usr/bin/env bash
# Builds the game and plays it headless: ten minutes of game time on a new save, then the same
# player comes back eight hours later and plays one minute more on that save.
# The demo save lives in build/play-data; with MINING_TYCOON_DATA_DIR set, an existing save
# there is moved aside (never deleted) before the new game starts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -n "${MINING_TYCOON_DATA_DIR:-}" ]; then
  data="$MINING_TYCOON_DATA_DIR"
else
  data="$PWD/build/play-data"
  rm -rf "$data"
fi
mkdir -p "$data"
echo "--- first run ---"
build/apps/mining_headless --data-dir "$data" --new-game --seconds 600 "$@"
echo
echo "--- eight hours later ---"
# The first run played its ten minutes in about a second, so the save's clock is ten minutes
# ahead of the real one: eight hours after it is eight hours and ten minutes from now.
build/apps/mining_headless --data-dir "$data" --away $((8 * 3600 + 600)) --seconds 60 "$@"
