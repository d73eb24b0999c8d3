#!/usr/bin/env bash
# CPU of the running game in a real window as `top` shows it (utime + stime from /proc over a span), for one
# or more builds side by side: the idle play screen, an idle open window (the mission window) and a card
# dragged in circles, with each renderer. Runs a private Xvfb; needs xvfb and xdotool (scripts/setup.sh).
#
#   bench/window-cpu.sh [--seconds N (30)] [--display :N (:99)] [--renderers "software accelerated"]
#                       [--activities "idle window drag"] BUILD_DIR...
set -euo pipefail
seconds=30 display=:99 renderers="software accelerated" activities="idle window drag"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --renderers) renderers=$2; shift 2 ;;
    --activities) activities=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--seconds N] [--display :N] [--renderers R] [--activities A] BUILD_DIR..." >&2; exit 2; }
work=$(mktemp -d)
Xvfb "$display" -screen 0 1024x1280x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy
sleep 1
"$1/bench/tessark_startup" --make-player "$work/player" >/dev/null

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Prints the game's CPU in per cent of a core over the span, for one build, renderer and activity.
measure() {
  local build=$1 renderer=$2 activity=$3
  rm -rf "$work/run" && cp -r "$work/player" "$work/run"
  TESSARK_RENDERER=$renderer "$build/desktop/tessark" --data-dir "$work/run" --package-dir "$build/package" \
    --windowed 600x800 --seed 7 >/dev/null 2>&1 &
  local game=$!
  sleep 6  # the splash and the deal
  local window
  window=$(xdotool search --pid "$game" | tail -n 1)
  if [ "$activity" = window ]; then
    xdotool mousemove --window "$window" 300 50 click 1  # the mission panel
    sleep 2
  fi
  local before after
  before=$(ticks "$game")
  if [ "$activity" = drag ]; then
    xdotool mousemove --window "$window" 128 130 mousedown 1  # a card of the top row
    local end=$((SECONDS + seconds)) step=0
    while [ $SECONDS -lt $end ]; do
      xdotool mousemove --window "$window" $((128 + (step % 20 < 10 ? step % 10 : 10 - step % 10) * 8)) 130
      sleep 0.03
      step=$((step + 1))
    done
    xdotool mouseup 1
  else
    sleep "$seconds"
  fi
  after=$(ticks "$game")
  kill "$game"
  wait "$game" 2>/dev/null || true
  echo "scale=1; ($after - $before) * 100 / $(getconf CLK_TCK) / $seconds" | bc
}

for renderer in $renderers; do
  for activity in $activities; do
    for build in "$@"; do
      echo "$renderer $activity $build: $(measure "$build" "$renderer" "$activity") % of a core"
    done
  done
done
