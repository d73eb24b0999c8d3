#!/usr/bin/env bash
# Installs the build into a staging prefix and checks what a desktop needs of it: the desktop entry and the
# AppStream metadata validate, the manual page renders, every flag of --help is in the manual page, and the
# installed program finds its package with no flag (it starts and runs until stopped). A validator that is
# not installed is skipped with a message (Debian packages desktop-file-utils, appstream, man-db).
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=$stage/usr
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "check-install: $*" >&2; exit 1; }
skip() { echo "check-install: skipped: $*"; }

for f in bin/tessark share/tessark/package/images/main0.plist share/applications/tessark.desktop \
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
  for word in $("$prefix/bin/tessark" --help | grep -oE -- '--[a-z-]+|TESSARK_[A-Z_]+|F[0-9]+|Shift-Tab' | sort -u); do
    grep -qF -- "$word" <<<"$page" || fail "the manual page does not mention $word"
  done
else skip "man (man-db) is not installed"; fi

# The installed program, with no package flag or variable, on the dummy display of SDL.
data=$stage/data
out=$stage/run.log
env -u TESSARK_PACKAGE_DIR SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/tessark" --data-dir "$data" >"$out" 2>&1 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  cat "$out" >&2
  fail "the installed program did not keep running"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
grep -q "package is missing" "$out" && fail "the installed program did not find its package"
echo "check-install: passed"
