#!/usr/bin/env bash
# Builds everything (release) and starts the game. Extra arguments go to the game
# (see `hueshot --help`). Without a display it plays headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exe=build/release/desktop/hueshot
if [ ! -x "$exe" ]; then
  echo "the desktop front-end is not built yet; nothing to start" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: running headless" >&2
  exec "$exe" --headless "$@"
fi
exec "$exe" "$@"
