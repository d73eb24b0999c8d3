#!/usr/bin/env bash
# Installs the Debian packages the build, the content generator and the tests need, when they are missing.
# Idempotent and quick when everything is present; says clearly which package could not be had.
set -euo pipefail
case "${1:-}" in
  "") ;;
  -h | --help)
    echo "usage: scripts/setup.sh"
    echo "Installs the missing Debian packages with apt-get (as root or through sudo), then fetches the"
    echo "pinned SQLite cipher amalgamation (scripts/fetch-sqlite3mc.sh). Quick when all is there."
    exit 0 ;;
  *) echo "setup: takes no arguments (got '$1'; see --help)" >&2; exit 2 ;;
esac

PACKAGES=(
  build-essential cmake pkg-config git ca-certificates
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libboost-dev picojson-dev libpugixml-dev libcurl4-openssl-dev libcpp-httplib-dev libsodium-dev
  libpq-dev postgresql
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev libpng-dev zlib1g-dev
  lame libmp3lame-dev libmpg123-dev espeak-ng sox
  fonts-roboto fonts-noto-cjk
  nodejs npm
  xvfb xauth xdotool bc curl x11-utils x11-apps openbox python3-tk
  chromium chromium-sandbox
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
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# sudo that may not or cannot run apt-get (not in sudoers, no terminal for the password, a wrong password)
# is not the packages' fault: say that it was sudo, in sudo's own words.
if [ -n "$SUDO" ] && ! sudo -n true 2>"$log"; then
  if ! { [ -t 0 ] && sudo -v 2>>"$log"; }; then
    echo "setup: sudo refused to run apt-get, so these missing packages were not installed: ${missing[*]}" >&2
    echo "setup: sudo said:" >&2
    sed 's/^/  /' "$log" >&2
    echo "setup: install them as root (apt-get install ${missing[*]}), or run scripts/setup.sh in a terminal" >&2
    exit 1
  fi
fi
# Prints apt's last lines, the reason it gave.
apt_said() { grep -v '^[[:space:]]*$' "$log" | tail -n 8 | sed 's/^/  /' >&2; }
if ! $SUDO apt-get update -qq >"$log" 2>&1; then
  echo "setup: apt-get update failed; trying with the cached lists. apt said:" >&2
  apt_said
fi
if ! $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
  for p in "${missing[@]}"; do
    if ! $SUDO apt-get install -y -qq --no-install-recommends "$p" >"$log" 2>&1; then
      echo "setup: apt-get could not install the Debian package '$p', which the build needs. apt said:" >&2
      apt_said
      exit 1
    fi
  done
fi
"$(dirname -- "$0")/fetch-sqlite3mc.sh"
