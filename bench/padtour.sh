#!/usr/bin/env bash
# Runs tessark_padtour (the game by a virtual controller alone) under its own Xvfb and, when the tour
# reaches the sign-in window, puts a password on the desktop clipboard from another program (as a password
# manager does) and pastes it with Ctrl+V through xdotool: the only keyboard event of the run. Needs xvfb,
# xdotool and python3-tk (scripts/setup.sh).
#
# Usage: bench/padtour.sh [--language en|ja|ko|zh-tw (en)] [--tutorial] [--display :N (a free one)]
#                         [BUILD_DIR (build, or TESSARK_BUILD_DIR)]
set -euo pipefail
usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; }
refuse() { echo "padtour: $* (see --help)" >&2; exit 2; }
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/game-screens.sh"
build="" display="" tour_flags=()
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --language | --display)
      [ $# -ge 2 ] && [ -n "$2" ] || refuse "$1 needs a value"
      case "$1" in
        --language)
          case "$2" in en | ja | ko | zh-tw) tour_flags+=(--language "$2") ;;
            *) refuse "--language wants en, ja, ko or zh-tw" ;; esac ;;
        --display) display=$2 ;;
      esac
      shift 2 ;;
    --tutorial) tour_flags+=(--tutorial); shift ;;
    -*) refuse "unknown option '$1'" ;;
    *) [ -z "$build" ] || refuse "one BUILD_DIR only (got '$build' and '$1')"; build=$1; shift ;;
  esac
done
build=${build:-${TESSARK_BUILD_DIR:-$root/build}}
[ -z "$display" ] || [[ "$display" =~ ^:[0-9]+$ ]] || refuse "--display wants :N"
[ -x "$build/bench/tessark_padtour" ] || refuse "$build is not a build folder with bench/tessark_padtour"
for tool in Xvfb xdotool python3; do command -v "$tool" >/dev/null || { echo "padtour: $tool is needed" >&2; exit 1; }; done

work=$(mktemp -d)
clipboard=
tour=
cleanup() {
  [[ -n $clipboard ]] && kill "$clipboard" 2>/dev/null || true
  [[ -n $tour ]] && kill "$tour" 2>/dev/null || true
  if [[ -n $screens_xvfb ]]; then
    kill "$screens_xvfb" 2>/dev/null || true
    wait "$screens_xvfb" 2>/dev/null || true  # the display is free again once it has gone
  fi
  rm -rf "$work"
}
trap cleanup EXIT
screens_start_xvfb "$work" "$display" || exit 1
log=$work/tour.log
SDL_AUDIODRIVER=dummy "$build/bench/tessark_padtour" "${tour_flags[@]}" >"$log" 2>&1 &
tour=$!
for _ in $(seq 600); do
  grep -q "sign-in: waiting for a paste" "$log" && break
  kill -0 "$tour" 2>/dev/null || break
  sleep 0.5
done
if grep -q "sign-in: waiting for a paste" "$log"; then
  # Another program owns the clipboard while the game pastes from it.
  python3 -c '
import tkinter, sys
root = tkinter.Tk(); root.withdraw()
root.clipboard_clear(); root.clipboard_append("correct horse battery staple"); root.update()
root.after(8000, root.destroy); root.mainloop()' &
  clipboard=$!
  sleep 1
  window=$(xdotool search --name "Tessark pad tour" | head -n 1)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key --window "$window" ctrl+v
fi
status=0
wait "$tour" || status=$?
tour=
cat "$log"
exit "$status"
