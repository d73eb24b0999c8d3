#!/usr/bin/env bash
# Configures and builds the sanitizer build (clang, address and undefined-behaviour sanitizers, the fuzz
# targets) in build-sanitize/ (or $TESSARK_SANITIZE_BUILD_DIR); the normal build is not touched. It uses
# the application package of the normal build. Arguments name targets to build (default: all).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARK_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
package="${TESSARK_PACKAGE_DIR:-${TESSARK_BUILD_DIR:-$root/build}/package}"
bash "$root/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSARK_BUILD_FUZZ=ON -DTESSARK_BUILD_BENCH=OFF -DTESSARK_BUILD_CONTENT=OFF \
    -DTESSARK_PACKAGE_DIR="$package" >/dev/null
fi
jobs="${TESSARK_JOBS:-$(nproc)}"
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "$@"
else
  cmake --build "$build" -j "$jobs"
fi
