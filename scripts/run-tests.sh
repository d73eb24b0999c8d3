#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test headless, the server's against both
# stores (a throw-away PostgreSQL cluster beside them); fails when any test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARK_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
bash "$root/scripts/with-postgresql.sh" \
  ctest --test-dir "$build" --output-on-failure -j "${TESSARK_JOBS:-$(nproc)}" "$@"
