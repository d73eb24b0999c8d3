#!/usr/bin/env bash
# Peak resident memory of the game in a real window: starts a private Xvfb, plays for a while with xdotool
# (drags between neighbouring cells, taps on the windows' buttons, the menu opened and closed with Escape)
# and prints VmHWM and VmRSS from /proc. Each run starts from a fresh data folder, first launch in the
# chosen language. Needs Xvfb and xdotool.
#
#   scripts/measure-memory.sh [--game PATH] [--seconds N] [--runs N] [--lang en|ja|ko|zh-tw]
#                             [--renderer software|auto|accelerated] [--smaps]
#
# Prints one line per run and the median peak. --smaps also prints the largest mappings at the end of each
# run (where the memory goes).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${TESSARK_BUILD_DIR:-$root/build}/desktop/tessark"
seconds=60
runs=3
lang=en
renderer=software
smaps=0
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --lang) lang="$2"; shift 2 ;;
    --renderer) renderer="$2"; shift 2 ;;
    --smaps) smaps=1; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
case "$lang" in
  en) locale=en_US.UTF-8 ;; ja) locale=ja_JP.UTF-8 ;; ko) locale=ko_KR.UTF-8 ;; zh-tw) locale=zh_TW.UTF-8 ;;
  *) echo "--lang wants en, ja, ko or zh-tw" >&2; exit 2 ;;
esac
[ -x "$game" ] || { echo "no game at $game (build it with scripts/build.sh)" >&2; exit 2; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number, chosen by Xvfb itself.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
exec 3>&-
export DISPLAY=":$(cat "$work/display")"

status_kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$game_pid/status"; }

# Window-relative pointer moves; the game keeps its window where it opened it.
win_x=0
win_y=0
at() { xdotool mousemove $((win_x + $1)) $((win_y + $2)); }
tap() { at "$1" "$2"; xdotool click 1; sleep 0.4; }
drag() {
  at "$1" "$2"
  xdotool mousedown 1
  for step in 1 2 3 4 5 6; do
    at $(($1 + ($3 - $1) * step / 6)) $(($2 + ($4 - $2) * step / 6))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.8
}

# The board in window pixels (600 x 800): three columns, the middle one half a cell lower.
cells=("155 170" "155 340" "155 510" "300 255" "300 425" "300 590" "445 170" "445 340" "445 510")
# Neighbouring pairs (indexes into cells).
pairs=("4 3" "4 5" "4 1" "4 2" "4 7" "4 8" "0 1" "1 2" "6 7" "7 8" "3 0" "3 6" "5 2" "5 8" "1 4" "7 4")

play() {
  local end=$((SECONDS + seconds)) turn=0
  while [ $SECONDS -lt $end ]; do
    read -r from to <<<"${pairs[$((turn % ${#pairs[@]}))]}"
    read -r fx fy <<<"${cells[$from]}"
    read -r tx ty <<<"${cells[$to]}"
    drag "$fx" "$fy" "$tx" "$ty"
    # The buttons of the windows that turns and the tutorial open (OK, Next, Close).
    tap 205 563
    tap 300 517
    if [ $((turn % 8)) -eq 7 ]; then
      tap 138 52 # the menu
      sleep 1
      xdotool key Escape
      sleep 0.5
    fi
    turn=$((turn + 1))
  done
}

peaks=()
for run in $(seq "$runs"); do
  data="$work/data-$run"
  mkdir -p "$data"
  env_renderer=()
  [ "$renderer" != auto ] && env_renderer=(TESSARK_RENDERER="$renderer")
  env "${env_renderer[@]}" LC_ALL="$locale" LANG="$locale" SDL_AUDIODRIVER=dummy \
    "$game" --data-dir "$data" --windowed 600x800 --seed 7 >"$work/game-$run.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 100); do
    window="$(xdotool search --name Tessark 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the game opened no window" >&2; cat "$work/game-$run.log" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  win_x=$X
  win_y=$Y
  sleep 3 # the splash
  tap 300 300 # the first launch's chest
  play
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended during play" >&2; cat "$work/game-$run.log" >&2; exit 1; }
  peak=$(status_kb VmHWM)
  rss=$(status_kb VmRSS)
  echo "run $run ($lang, $renderer): peak ${peak} kB, at the end ${rss} kB"
  if [ "$smaps" = 1 ]; then
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "[anon]" : $6 } /^Rss:/ { rss[name] += $2 }
         END { for (n in rss) printf "%8d kB  %s\n", rss[n], n }' "/proc/$game_pid/smaps" | sort -rn | head -25
  fi
  peaks+=("$peak")
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  sleep 0.5
done
median=$(printf '%s\n' "${peaks[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
echo "median peak over $runs runs: $median kB ($((median / 1024)) MB)"
