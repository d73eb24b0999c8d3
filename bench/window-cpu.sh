#!/usr/bin/env bash
# CPU of the running game in a real window as `top` shows it (utime + stime from /proc over a span), for one
# or more builds side by side, on every screen and window the player can leave idle: the lesson's gift box
# and first swipe, the board, the windows over it, the menu and each of its windows, the unit screen; and
# "drag", a weapon dragged about the board (a move made, then moves refused). Each screen is measured
# --runs times, the builds taking turns, and the median is printed with the game's resident memory at the
# end of the span and, with a second build, the ratio to the first. Runs a private Xvfb; needs xvfb and
# xdotool (scripts/setup.sh).
#
# Usage: bench/window-cpu.sh [--seconds N (30)] [--display :N (a free one)] [--renderers "software accelerated"]
#                            [--screens "gift swipe board ... drag"] [--runs N (3)] BUILD_DIR...
set -euo pipefail
usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; }
refuse() { echo "window-cpu: $* (see --help)" >&2; exit 2; }
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/game-screens.sh"
seconds=30 display="" renderers="software accelerated" runs=3
screens="$screens_lesson $screens_list drag"
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --seconds | --display | --renderers | --screens | --runs)
      [ $# -ge 2 ] && [ -n "$2" ] || refuse "$1 needs a value"
      case "$1" in
        --seconds) seconds=$2 ;; --display) display=$2 ;; --renderers) renderers=$2 ;;
        --screens) screens=$2 ;; --runs) runs=$2 ;;
      esac
      shift 2 ;;
    --) shift; break ;;
    -*) refuse "unknown option '$1'" ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || refuse "name at least one BUILD_DIR"
[[ "$seconds" =~ ^[1-9][0-9]{0,4}$ ]] || refuse "--seconds wants a whole number of seconds"
[[ "$runs" =~ ^[1-9][0-9]{0,2}$ ]] || refuse "--runs wants a whole number"
[ -z "$display" ] || [[ "$display" =~ ^:[0-9]+$ ]] || refuse "--display wants :N"
for renderer in $renderers; do
  case "$renderer" in software | accelerated) ;; *) refuse "no renderer '$renderer' (software, accelerated)" ;; esac
done
known=" $screens_lesson $screens_list drag "
for screen in $screens; do
  [[ "$known" == *" $screen "* ]] || refuse "no screen '$screen' ($screens_lesson $screens_list drag)"
done
for build in "$@"; do
  [ -x "$build/desktop/tessark" ] && [ -x "$build/bench/tessark_startup" ] ||
    refuse "$build is not a build folder with desktop/tessark and bench/tessark_startup"
done
for tool in Xvfb xdotool bc; do command -v "$tool" >/dev/null || { echo "window-cpu: $tool is needed" >&2; exit 1; }; done
work=$(mktemp -d)
trap '[ -n "$screens_xvfb" ] && kill "$screens_xvfb" 2>/dev/null; rm -rf "$work"' EXIT
screens_start_xvfb "$work" "$display" || exit 1
export SDL_AUDIODRIVER=dummy
"$1/bench/tessark_startup" --make-player "$work/player" >/dev/null

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Prints the game's CPU in per cent of a core over the span and its resident memory (MB) at the end, for
# one build, renderer and screen.
measure() {
  local build=$1 renderer=$2 screen=$3
  rm -rf "$work/run"
  # The lesson's screens are a first launch's; the others a returning player's board.
  case " $screens_lesson " in *" $screen "*) mkdir "$work/run" ;; *) cp -r "$work/player" "$work/run" ;; esac
  TESSARK_RENDERER=$renderer "$build/desktop/tessark" --data-dir "$work/run" --package-dir "$build/package" \
    --windowed 600x800 --seed 7 >/dev/null 2>&1 &
  local game=$!
  screens_find_window "$game"
  sleep 6  # the splash and the deal
  [ "$screen" = drag ] || screens_open "$screen"
  sleep 2
  local before after
  before=$(ticks "$game")
  if [ "$screen" = drag ]; then screens_drag_weapon "$seconds"; else sleep "$seconds"; fi
  after=$(ticks "$game")
  local rss
  rss=$(awk '$1 == "VmRSS:" { printf "%.1f", $2 / 1024 }' "/proc/$game/status")
  kill "$game"
  wait "$game" 2>/dev/null || true
  echo "$(echo "scale=2; ($after - $before) * 100 / $(getconf CLK_TCK) / $seconds" | bc) $rss"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for renderer in $renderers; do
  for screen in $screens; do
    for run in $(seq "$runs"); do
      i=0
      for build in "$@"; do
        measure "$build" "$renderer" "$screen" >>"$work/$i"
        i=$((i + 1))
      done
    done
    line="$renderer $screen:"
    first=""
    i=0
    for build in "$@"; do
      cpu=$(cut -d' ' -f1 "$work/$i" | median)
      rss=$(cut -d' ' -f2 "$work/$i" | median)
      line="$line  $build $cpu % ($rss MB)"
      if [ -z "$first" ]; then first=$cpu; elif [ "$(echo "$first > 0" | bc)" = 1 ]; then
        line="$line ×$(echo "scale=2; $cpu / $first" | bc)"
      fi
      rm -f "$work/$i"
      i=$((i + 1))
    done
    echo "$line"
  done
done
