#!/usr/bin/env bash
# CPU of the running game in a real window as `top` shows it (utime + stime from /proc over a span), for one
# or more builds side by side: the idle play screen, an idle open window (the mission window) and a card
# dragged in circles, with each renderer. Runs a private Xvfb; needs xvfb and xdotool (scripts/setup.sh).
#
# Usage: bench/window-cpu.sh [--seconds N (30)] [--display :N (a free one)] [--renderers "software accelerated"]
#                            [--activities "idle window drag"] BUILD_DIR...
set -euo pipefail
usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; }
refuse() { echo "window-cpu: $* (see --help)" >&2; exit 2; }
seconds=30 display="" renderers="software accelerated" activities="idle window drag"
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --seconds | --display | --renderers | --activities)
      [ $# -ge 2 ] && [ -n "$2" ] || refuse "$1 needs a value"
      case "$1" in
        --seconds) seconds=$2 ;; --display) display=$2 ;; --renderers) renderers=$2 ;; --activities) activities=$2 ;;
      esac
      shift 2 ;;
    --) shift; break ;;
    -*) refuse "unknown option '$1'" ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || refuse "name at least one BUILD_DIR"
[[ "$seconds" =~ ^[1-9][0-9]{0,4}$ ]] || refuse "--seconds wants a whole number of seconds"
[ -z "$display" ] || [[ "$display" =~ ^:[0-9]+$ ]] || refuse "--display wants :N"
for renderer in $renderers; do
  case "$renderer" in software | accelerated) ;; *) refuse "no renderer '$renderer' (software, accelerated)" ;; esac
done
for activity in $activities; do
  case "$activity" in idle | window | drag) ;; *) refuse "no activity '$activity' (idle, window, drag)" ;; esac
done
for build in "$@"; do
  [ -x "$build/desktop/tessark" ] && [ -x "$build/bench/tessark_startup" ] ||
    refuse "$build is not a build folder with desktop/tessark and bench/tessark_startup"
done
for tool in Xvfb xdotool bc; do command -v "$tool" >/dev/null || { echo "window-cpu: $tool is needed" >&2; exit 1; }; done
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
# Our own X server, never one already there: a free display chosen by Xvfb itself, or the one named,
# which Xvfb refuses when it is taken.
if [ -z "$display" ]; then
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] && display=":$(cat "$work/display")"
else
  Xvfb "$display" -screen 0 1024x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  sleep 1
fi
if [ -z "$display" ] || ! kill -0 "$xvfb" 2>/dev/null; then
  echo "window-cpu: Xvfb did not start${display:+ on $display}:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=$display SDL_AUDIODRIVER=dummy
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
