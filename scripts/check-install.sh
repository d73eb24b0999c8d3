#!/usr/bin/env bash
# Installs the build as the README does, into ~/.local of a staged home, and checks what a desktop needs of
# it: the desktop entry and the AppStream metadata validate, the manual page renders, every flag and file of
# --help is in the manual page, the package lies outside the player's data folder (~/.local/share/tessark),
# and the installed program finds its package with no flag and runs on a data folder that is already there,
# keeping what it holds. A validator that is not installed is skipped with a message (Debian packages
# desktop-file-utils, appstream, man-db).
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
home=$stage/home
prefix=$home/.local
data=$home/.local/share/tessark  # the data folder the program picks there by default
package=$prefix/share/games/tessark
mkdir -p "$data"
echo "a returning player's data" >"$data/kept.txt"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "check-install: $*" >&2; exit 1; }
skip() { echo "check-install: skipped: $*"; }

for f in bin/tessark share/games/tessark/images/main0.plist share/applications/tessark.desktop \
         share/metainfo/com.tessark.game.metainfo.xml share/man/man6/tessark.6; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for size in 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/tessark.png" ] || fail "missing the ${size}px icon"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/tessark.desktop" || fail "desktop entry does not validate"
else skip "desktop-file-validate (desktop-file-utils) is not installed"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/com.tessark.game.metainfo.xml" >/dev/null ||
    fail "AppStream metadata does not validate"
else skip "appstreamcli (appstream) is not installed"; fi
if command -v man >/dev/null; then
  page=$(LC_ALL=C MANWIDTH=100 man -l "$prefix/share/man/man6/tessark.6" 2>/dev/null | col -b) ||
    fail "the manual page does not render"
  for word in $("$prefix/bin/tessark" --help |
                grep -oE -- '--[a-z-]+|TESSARK_[A-Z_]+|F[0-9]+|Shift-Tab|[a-z_-]+\.[a-z.-]+|info_feed/' | sort -u); do
    grep -qF -- "$word" <<<"$page" || fail "the manual page does not mention $word"
  done
else skip "man (man-db) is not installed"; fi

case "$package/" in "$data"/*) fail "the package $package lies inside the data folder $data" ;; esac
case "$data/" in "$package"/*) fail "the data folder $data lies inside the package $package" ;; esac
[ -z "$(ls -A "$data" | grep -vx kept.txt)" ] || fail "the install wrote into the data folder: $(ls -A "$data")"

# The installed program, with no package or data flag or variable, on the dummy display of SDL.
out=$stage/run.log
env -u TESSARK_PACKAGE_DIR -u TESSARK_DATA_DIR -u XDG_DATA_HOME HOME="$home" SDL_VIDEODRIVER=dummy \
  SDL_AUDIODRIVER=dummy "$prefix/bin/tessark" >"$out" 2>&1 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  cat "$out" >&2
  fail "the installed program did not keep running"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
grep -q "package is missing" "$out" && fail "the installed program did not find its package"
[ -e "$data/tessark.lock" ] || fail "the installed program did not use the data folder $data"
[ "$(cat "$data/kept.txt")" = "a returning player's data" ] || fail "the data folder lost what it held"
for written in tessark.lock data.sqlite server.log; do
  [ ! -e "$package/$written" ] || fail "the program wrote $written into its package"
done
echo "check-install: passed"
