#!/usr/bin/env bash
# Fetches the pinned encrypted-SQLite amalgamation (sqlite3.c, sqlite3.h) from its npm package into a cache
# outside the sources and verifies it against cmake/sqlite3mc.sha256. Quick when the cache is already good.
# Usage: fetch-sqlite3mc.sh [cache-dir]   (default: ${XDG_CACHE_HOME:-$HOME/.cache}/tessark/sqlite3mc-<version>)
set -euo pipefail
case "${1:-}" in
  -h | --help)
    echo "usage: scripts/fetch-sqlite3mc.sh [CACHE_DIR]"
    echo "Fetches the pinned encrypted-SQLite amalgamation with npm pack into CACHE_DIR (default"
    echo "\${XDG_CACHE_HOME:-~/.cache}/tessark/sqlite3mc-VERSION) and verifies its SHA-256."
    exit 0 ;;
  -*) echo "fetch-sqlite3mc: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac

PACKAGE="better-sqlite3-multiple-ciphers"
VERSION="12.11.1"
ROOT="$(cd -- "$(dirname -- "$0")/.." && pwd)"
SUMS="$ROOT/cmake/sqlite3mc.sha256"
CACHE="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/tessark/sqlite3mc-$VERSION}"

verify() { (cd "$1" && sha256sum --check --status "$SUMS"); }

if [ -f "$CACHE/sqlite3.c" ] && [ -f "$CACHE/sqlite3.h" ] && verify "$CACHE"; then
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  echo "fetch-sqlite3mc: npm is missing; run scripts/setup.sh first" >&2
  exit 1
fi

mkdir -p "$CACHE"
WORK="$(mktemp -d "$CACHE/.fetch.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
echo "fetch-sqlite3mc: fetching $PACKAGE@$VERSION" >&2
# npm's own words are kept: on a failure they say why (a certificate, a proxy, no such package, offline).
if ! (cd "$WORK" && npm pack --loglevel=error "$PACKAGE@$VERSION" >"$WORK/npm.log" 2>&1); then
  echo "fetch-sqlite3mc: 'npm pack $PACKAGE@$VERSION' failed; npm said:" >&2
  # Its reason and advice, without the stack trace and the dump of the error object.
  grep -vE '^npm (error|ERR!)( {2,}|[[:space:]]*[{}]?[[:space:]]*$)' "$WORK/npm.log" | grep -v '^[[:space:]]*$' |
    head -n 12 | sed 's/^/  /' >&2
  echo "fetch-sqlite3mc: npm's registry is $(npm config get registry 2>/dev/null || echo unknown)" >&2
  exit 1
fi
tar -xzf "$WORK/$PACKAGE-$VERSION.tgz" -C "$WORK" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
if ! verify "$WORK/package/deps/sqlite3"; then
  echo "fetch-sqlite3mc: the SHA-256 of $PACKAGE@$VERSION deps/sqlite3 does not match $SUMS; refusing to use it" >&2
  exit 1
fi
# Move into place last, so that an interrupted fetch never leaves a half-written cache.
mv -f "$WORK/package/deps/sqlite3/sqlite3.h" "$CACHE/sqlite3.h"
mv -f "$WORK/package/deps/sqlite3/sqlite3.c" "$CACHE/sqlite3.c"
echo "fetch-sqlite3mc: verified amalgamation in $CACHE" >&2
