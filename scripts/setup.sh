#!/usr/bin/env bash
# Installs the Debian packages the build, the content generator and the tests need, when they are missing.
# Idempotent and quick when everything is present; says clearly which package could not be had.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git ca-certificates
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libboost-dev picojson-dev libpugixml-dev libcurl4-openssl-dev libcpp-httplib-dev libsodium-dev
  libpq-dev postgresql
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev libpng-dev
  lame libmp3lame-dev libmpg123-dev espeak-ng sox
  fonts-roboto fonts-noto-cjk
  nodejs npm
  xvfb xauth xdotool
  chromium
  clang-format-14 clang-14 libclang-rt-14-dev
  desktop-file-utils appstream man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    # npm may come with node from elsewhere; accept a working command in its place.
    if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exec "$(dirname -- "$0")/fetch-sqlite3mc.sh"  # the pinned encrypted-SQLite amalgamation (npm pack)
fi

echo "setup: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup: these packages are missing and I am not root (no sudo): ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null || echo "setup: apt-get update failed; trying with the cached lists" >&2
if ! $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
  for p in "${missing[@]}"; do
    if ! $SUDO apt-get install -y -qq --no-install-recommends "$p" >/dev/null 2>&1; then
      echo "setup: the Debian package '$p' cannot be installed; the build needs it." >&2
      exit 1
    fi
  done
fi
"$(dirname -- "$0")/fetch-sqlite3mc.sh"
