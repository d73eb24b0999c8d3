#!/usr/bin/env bash
# Configures and builds the sanitizer build (clang, address and undefined-behaviour sanitizers, the fuzz
# targets) in build-sanitize/ (or $TESSARK_SANITIZE_BUILD_DIR); the normal build is not touched. It uses
# the application package of the normal build. Arguments name targets to build (default: all).
# Warnings are errors there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARK_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
package="${TESSARK_PACKAGE_DIR:-${TESSARK_BUILD_DIR:-$root/build}/package}"
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
  echo "usage: scripts/sanitize-build.sh [TARGET...]   (default: all)"
  echo "Builds the tests and the fuzz targets with clang and the address and undefined-behaviour sanitizers"
  echo "in ${build#"$root"/}/ (TESSARK_SANITIZE_BUILD_DIR), using the package of the normal build. Then:"
  echo "  ctest --test-dir ${build#"$root"/}   (SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)"
  exit 0
fi
bash "$root/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSARK_BUILD_FUZZ=ON -DTESSARK_BUILD_BENCH=OFF -DTESSARK_BUILD_CONTENT=OFF -DTESSARK_WERROR=ON \
    -DTESSARK_PACKAGE_DIR="$package" >/dev/null
elif ! grep -qx "TESSARK_WERROR:BOOL=ON" "$build/CMakeCache.txt"; then
  cmake "$build" -DTESSARK_WERROR=ON >/dev/null
fi
jobs="${TESSARK_JOBS:-$(nproc)}"
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "$@"
else
  cmake --build "$build" -j "$jobs"
fi
