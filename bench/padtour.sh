#!/usr/bin/env bash
# Runs tessark_padtour (the game by a virtual controller alone) under its own Xvfb and, when the tour
# reaches the sign-in window, puts a password on the desktop clipboard from another program (as a password
# manager does) and pastes it with Ctrl+V through xdotool: the only keyboard event of the run.
#
#   bench/padtour.sh BUILD_DIR [--language en|ja|ko|zh-tw] [--tutorial] [DISPLAY NUMBER (137)]
set -euo pipefail
build=${1:?usage: bench/padtour.sh BUILD_DIR [--language LOCALE] [DISPLAY NUMBER]}
shift
language=()
if [[ ${1:-} == --language ]]; then
  language=(--language "$2")
  shift 2
fi
if [[ ${1:-} == --tutorial ]]; then
  language+=(--tutorial)
  shift
fi
display=:${1:-137}
log=$(mktemp)
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
clipboard=
tour=
cleanup() {
  [[ -n $clipboard ]] && kill "$clipboard" 2>/dev/null || true
  [[ -n $tour ]] && kill "$tour" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true  # the display is free again once it has gone
  rm -f "$log"
}
trap cleanup EXIT
sleep 1
if ! kill -0 "$xvfb" 2>/dev/null; then
  echo "Xvfb could not start on $display (taken?)" >&2
  exit 1
fi
DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/bench/tessark_padtour" "${language[@]}" >"$log" 2>&1 &
tour=$!
for _ in $(seq 600); do
  grep -q "sign-in: waiting for a paste" "$log" && break
  kill -0 "$tour" 2>/dev/null || break
  sleep 0.5
done
if grep -q "sign-in: waiting for a paste" "$log"; then
  # Another program owns the clipboard while the game pastes from it.
  DISPLAY=$display python3 -c '
import tkinter, sys
root = tkinter.Tk(); root.withdraw()
root.clipboard_clear(); root.clipboard_append("correct horse battery staple"); root.update()
root.after(8000, root.destroy); root.mainloop()' &
  clipboard=$!
  sleep 1
  window=$(DISPLAY=$display xdotool search --name "Tessark pad tour" | head -n 1)
  DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null || DISPLAY=$display xdotool windowfocus "$window"
  DISPLAY=$display xdotool key --window "$window" ctrl+v
fi
status=0
wait "$tour" || status=$?
tour=
cat "$log"
exit "$status"
