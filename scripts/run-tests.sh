#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test headless, the server's against both
# stores (a throw-away PostgreSQL cluster beside them); fails when any test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARK_BUILD_DIR:-$root/build}"
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
  echo "usage: scripts/run-tests.sh [CTEST ARGUMENTS...]   e.g. -R Store, --rerun-failed"
  echo "Installs what is missing, builds everything (warnings are errors) into build/ (TESSARK_BUILD_DIR), and"
  echo "runs ctest headless beside a throw-away PostgreSQL cluster, TESSARK_JOBS tests at a time (default"
  echo "every core). Fails when a test fails."
  exit 0
fi
bash "$root/scripts/setup.sh"  # ctest comes with cmake, which a fresh system lacks
# ctest runs everything when it meets an option it does not know: refuse one before building instead.
known=" $(ctest --help | grep -E '^ +-' | cut -d= -f1 | grep -oE -- '-{1,2}[A-Za-z][-A-Za-z]*' | tr '\n' ' ') "
for arg in "$@"; do
  [[ "$arg" == -* ]] || continue
  name=${arg%%=*}
  [[ "$known" == *" $name "* || "$known" == *" ${name:0:2} "* && "$name" != --* ]] && continue
  echo "run-tests: ctest has no option '$arg' (see ctest --help)" >&2
  exit 2
done
TESSARK_WERROR=ON bash "$root/scripts/build.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
bash "$root/scripts/with-postgresql.sh" \
  ctest --test-dir "$build" --output-on-failure -j "${TESSARK_JOBS:-$(nproc)}" "$@"
