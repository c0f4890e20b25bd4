#!/usr/bin/env bash
# Builds the game and opens it in a window on the player's save (options after the script's
# name go to the game: --no-save, --data-dir DIR, --mine N, ...).
#
#   scripts/play.sh --headless
# plays it without a screen instead (also what happens when there is no display): ten minutes
# of game time on a new demo save, then the same player comes back eight hours later and plays
# one minute more. The demo save lives in build/play-data; with MINING_TYCOON_DATA_DIR set, an
# existing save there is moved aside (never deleted) before the new game starts.
#
#   scripts/play.sh --web [--host] [--port N]
# builds the browser build instead, serves build-web/ on 127.0.0.1 and prints the address to
# open; with --host it serves on every address of this machine, so a phone on the same network
# can open it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
  shift
  bind=127.0.0.1
  port=8080
  while [ $# -gt 0 ]; do
    case "$1" in
      --host) bind=0.0.0.0 ;;
      --port) port=$2; shift ;;
      *) echo "play: unknown option $1 (--web [--host] [--port N])" >&2; exit 2 ;;
    esac
    shift
  done
  scripts/install-deps.sh --web
  scripts/build-web.sh
  echo "--- open http://127.0.0.1:$port/ in a browser (Ctrl-C stops the server)"
  if [ "$bind" = 0.0.0.0 ]; then
    for address in $(hostname -I 2>/dev/null); do
      echo "--- from a phone on this network: http://$address:$port/"
    done
  fi
  exec python3 -m http.server "$port" --bind "$bind" --directory build-web
fi
scripts/install-deps.sh
# Only the programs it runs (and points to): the tests and the benchmarks are CI's business.
MT_TARGETS="mining_game mining_headless" scripts/build.sh
headless=false
if [ "${1:-}" = "--headless" ]; then
  headless=true
  shift
elif [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "--- no display here: playing headless (xvfb-run build/apps/mining_game --screenshot" \
    "FILE --frames N takes a picture instead)"
  headless=true
fi
if [ "$headless" = false ]; then
  exec build/apps/mining_game "$@"
fi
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
