#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it; arguments are passed to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARK_BUILD_DIR:-$root/build}"
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
  echo "usage: scripts/run-game.sh [GAME FLAGS...]"
  echo "Installs what is missing (scripts/setup.sh), builds the game into ${build#"$root"/}/ and starts it with"
  echo "the flags (TESSARK_BUILD_DIR names another build folder)."
  if [ -x "$build/desktop/tessark" ]; then
    echo
    "$build/desktop/tessark" --help
  else
    echo "The game's own flags: tessark --help, once it is built."
  fi
  exit 0
fi
bash "$root/scripts/build.sh" --target tessark tessark_package >&2
exec "$build/desktop/tessark" "$@"
