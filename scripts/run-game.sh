#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it; arguments are passed to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARK_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" --target tessark tessark_package >&2
exec "$build/desktop/tessark" "$@"
