#!/usr/bin/env bash
# What a player reads on standard error when the game starts where it cannot show a window or play a sound:
# the game's own line ("tessark: ...") and nothing that the display or sound libraries print on their way
# (Wayland's "XDG_RUNTIME_DIR is invalid or not set", ALSA's "ALSA lib ..." lines).
# - No display: no X11 or Wayland session and no XDG_RUNTIME_DIR, as on a console or over ssh.
# - No sound device: an empty ALSA configuration and no sound server, so that no device can be found
#   whatever this machine has; the window is SDL's dummy one.
# Usage: start-up-messages.sh GAME
set -uo pipefail
game=$1
work=$(mktemp -d)
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Every line of the file is the game's own, and one of them says `expected`.
only_the_games_line() {
  local what=$1 file=$2 expected=$3
  grep -q -- "$expected" "$file" || fail "$what: no line says '$expected'"
  if grep -v '^tessark: ' "$file" | grep -q .; then
    fail "$what: lines that are not the game's own:"
    grep -v '^tessark: ' "$file" | sed 's/^/    /'
  fi
  echo "$what: standard error was:"
  sed 's/^/    /' "$file"
}
# The player's environment without any way to a display or a sound server.
no_session=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER
  -u SDL_AUDIODRIVER "HOME=$work/home")

if compgen -G "/dev/dri/card*" >/dev/null; then
  # SDL's console (KMS/DRM) driver could open a screen here, which is a display.
  echo "skipped (this machine has a DRM device): no display"
else
  "${no_session[@]}" timeout 30 "$game" --data-dir "$work/no-display" >/dev/null 2>"$work/no-display.txt"
  status=$?
  [ $status -eq 1 ] || fail "no display: the game exits $status, not 1"
  only_the_games_line "no display" "$work/no-display.txt" "no display available"
fi

: >"$work/empty-alsa.conf"
"${no_session[@]}" SDL_VIDEODRIVER=dummy ALSA_CONFIG_PATH="$work/empty-alsa.conf" \
  PULSE_SERVER=unix:/nonexistent PIPEWIRE_REMOTE=/nonexistent \
  "$game" --data-dir "$work/no-sound" --print-startup-time >"$work/no-sound.out" 2>"$work/no-sound.txt" &
game_pid=$!
for _ in $(seq 300); do
  grep -q "first play frame" "$work/no-sound.out" && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q "first play frame" "$work/no-sound.out" || fail "no sound device: the game did not reach its first screen"
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=
only_the_games_line "no sound device" "$work/no-sound.txt" "running silent"

[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "the game's own lines only"
