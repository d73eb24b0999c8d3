#!/usr/bin/env bash
# Installs what is missing, configures and builds the project into build/ (or $TESSARK_BUILD_DIR).
# A new build folder makes compiler warnings errors (TESSARK_WERROR, on unless TESSARK_WERROR=OFF), so that
# scripts/run-game.sh and scripts/run-tests.sh build it alike; TESSARK_WERROR set (scripts/run-tests.sh sets
# ON) also switches an existing folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARK_BUILD_DIR:-$root/build}"
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
  echo "usage: scripts/build.sh [CMAKE --build ARGUMENTS...]   e.g. --target tessark-server"
  echo "Installs what is missing (scripts/setup.sh), configures ${build#"$root"/}/ once (TESSARK_BUILD_DIR names"
  echo "another folder) and builds it, TESSARK_JOBS jobs at a time (default every core)."
  exit 0
fi
bash "$root/scripts/setup.sh"
jobs="${TESSARK_JOBS:-$(nproc)}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARK_WERROR="${TESSARK_WERROR:-ON}" >/dev/null
elif [ -n "${TESSARK_WERROR:-}" ] && ! grep -qx "TESSARK_WERROR:BOOL=$TESSARK_WERROR" "$build/CMakeCache.txt"; then
  cmake "$build" -DTESSARK_WERROR="$TESSARK_WERROR" >/dev/null
fi
cmake --build "$build" -j "$jobs" "$@"
