#!/usr/bin/env bash
# Peak resident memory of the game in a real window: starts a private Xvfb, plays for a while with xdotool
# and prints VmHWM and VmRSS from /proc. By default a returning player: the first launch's lesson is played
# once (unmeasured) in the chosen language, then every run starts the game on a copy of that data folder and
# plays the 5 x 5 board (drags between neighbouring cells and the skill window) while it opens every screen
# and window in turn (scripts/game-screens.sh: the mission window, the shop, the keys, the menu, status, the
# menu's shop, cloud save, ranking, missions, language, options, help's ten pages and the unit screen), each
# closed again; a run ends when its time is up and every window has been open. --first-launch measures from a fresh data folder instead: the
# lesson, then the board for what is left of the time. Needs Xvfb and xdotool; the game's window is 600 x 800.
#
# Usage: scripts/measure-memory.sh [--game PATH] [--seconds N] [--runs N] [--lang en|ja|ko|zh-tw]
#                                  [--renderer software|auto|accelerated] [--first-launch] [--smaps]
#                                  [--shots DIR]
#
# Prints one line per run (with when the peak was reached) and the median peak. --smaps also prints the largest mappings at the end of each
# run (where the memory goes); --shots keeps X window dumps (xwd) of the end of the lesson and of each run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/game-screens.sh"
game="${TESSARK_BUILD_DIR:-$root/build}/desktop/tessark"
seconds=60
runs=3
lang=en
renderer=software
smaps=0
first_launch=0
shots=""
# A flag's value is there and not empty.
value() { [ $# -ge 2 ] && [ -n "$2" ] || { echo "measure-memory: $1 needs a value (see --help)" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  case "$1" in
    --game) value "$@"; game="$2"; shift 2 ;;
    --seconds) value "$@"; seconds="$2"; shift 2 ;;
    --runs) value "$@"; runs="$2"; shift 2 ;;
    --lang) value "$@"; lang="$2"; shift 2 ;;
    --renderer) value "$@"; renderer="$2"; shift 2 ;;
    --smaps) smaps=1; shift ;;
    --first-launch) first_launch=1; shift ;;
    --shots) value "$@"; shots="$2"; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) echo "measure-memory: unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done
for number in "$seconds" "$runs"; do
  [[ "$number" =~ ^[1-9][0-9]{0,5}$ ]] || { echo "measure-memory: --seconds and --runs want a whole number" >&2; exit 2; }
done
case "$renderer" in software | auto | accelerated) ;; *)
  echo "measure-memory: --renderer wants software, auto or accelerated" >&2; exit 2 ;;
esac
case "$lang" in
  en) locale=en_US.UTF-8 ;; ja) locale=ja_JP.UTF-8 ;; ko) locale=ko_KR.UTF-8 ;; zh-tw) locale=zh_TW.UTF-8 ;;
  *) echo "--lang wants en, ja, ko or zh-tw" >&2; exit 2 ;;
esac
[ -x "$game" ] || { echo "no game at $game (build it with scripts/build.sh)" >&2; exit 2; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work="$(mktemp -d)"
game_pid=""
watcher=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$screens_xvfb" ] && kill "$screens_xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

screens_start_xvfb "$work" || exit 1

status_kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$game_pid/status"; }

# Samples VmHWM five times a second into $work/hwm ("seconds-since-start kB" lines) until the game ends.
watch_peak() {
  local pid=$game_pid started=$SECONDS
  : >"$work/hwm"
  while [ -r "/proc/$pid/status" ]; do
    echo "$((SECONDS - started)) $(awk '$1 == "VmHWM:" { print $2 }' "/proc/$pid/status" 2>/dev/null)" >>"$work/hwm"
    sleep 0.2
  done
}
# The second after start at which VmHWM first reached its final value.
peak_second() { awk -v peak="$1" '$2 == peak { print $1; exit }' "$work/hwm"; }

# Window-relative taps and drags; the game keeps its window where it opened it.
tap() { screens_tap "$1" "$2" "${3:-0.5}"; }
drag() {
  screens_swipe "$1" "$2" "$3" "$4" 6
  sleep "${5:-0.8}"
}

# Starts the game on a data folder and finds its window.
start_game() {
  env "${env_renderer[@]}" LC_ALL="$locale" LANG="$locale" SDL_AUDIODRIVER=dummy \
    "$game" --data-dir "$1" --windowed 600x800 --seed 7 >>"$work/game.log" 2>&1 &
  game_pid=$!
  watch_peak &
  watcher=$!
  screens_find_window "$game_pid" || { echo "the game opened no window" >&2; cat "$work/game.log" >&2; exit 1; }
  game_window=$screens_window
  sleep 3 # the splash
}

shot() {
  [ -n "$shots" ] || return 0
  mkdir -p "$shots"
  xwd -id "$game_window" -silent >"$shots/$1.xwd"
}

stop_game() {
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true
  game_pid=""
  sleep 0.5
}

# The first launch's lesson on its 3 x 3 board (window pixels of a 600 x 800 window), as the finger shows it.
lesson_cells=("155 170" "300 255" "445 170" "155 340" "300 425" "445 340" "155 510" "300 590" "445 510")
# OK on the text windows (two may follow each other; a tap without a window does nothing in the lesson).
lesson_ok() { for _ in 1 2 3 4; do tap 205 563 1.5; done; }
lesson() {
  tap 300 300 2 # the gift
  tap 300 517 2 # Next
  for swipe in "4 1" "1 0" "2 1" "1 0" "0 1" "1 2" "5 4" "1 4"; do
    lesson_ok
    read -r from to <<<"$swipe"
    drag ${lesson_cells[$from]} ${lesson_cells[$to]} 2
  done
  lesson_ok
  tap 145 720 1.5 # the unit's skill
  tap 300 508 4   # Use Skill
  lesson_ok
  sleep 2
}

# The 5 x 5 board: columns 0, 2, 4 and columns 1, 3 half a cell lower.
board_cell() {
  local column=$1 row=$2
  echo $((125 + column * 88)) $((130 + row * 97 + (column % 2) * 47))
}
# Every screen and window in turn, one every other turn: the next of screens_list (the board first, the
# unit screen last, which ends the game and deals a fresh board).
windows=($screens_list)
play() {
  local end=$((SECONDS + seconds)) turn=0 next=0
  while [ $SECONDS -lt $end ] || [ $next -lt ${#windows[@]} ]; do
    local column=$((turn * 3 % 5)) row=$((turn * 2 % 4))
    # Down, down-right or up-right: always a neighbour on the board.
    case $((turn % 3)) in
      0) drag $(board_cell $column $row) $(board_cell $column $((row + 1))) ;;
      1) [ $column -lt 4 ] && drag $(board_cell $column $((row + 1))) $(board_cell $((column + 1)) $row) ;;
      2) [ $column -gt 0 ] && drag $(board_cell $column $row) $(board_cell $((column - 1)) $row) ;;
    esac
    tap 300 517 0.3 # a window a turn may open (its button)
    if [ $((turn % 2)) -eq 1 ] && [ $next -lt ${#windows[@]} ]; then
      screens_open "${windows[$next]}"
      screens_close "${windows[$next]}"
      next=$((next + 1))
    fi
    [ $((turn % 8)) -eq 7 ] && { tap 145 670 1.5; tap 545 352 1; } # the skill window
    turn=$((turn + 1))
  done
}

env_renderer=()
[ "$renderer" != auto ] && env_renderer=(TESSARK_RENDERER="$renderer")
# A returning player: the lesson is played once, its data folder copied for every run.
if [ "$first_launch" = 0 ]; then
  mkdir -p "$work/lesson"
  start_game "$work/lesson"
  lesson
  shot lesson
  stop_game
fi

peaks=()
for run in $(seq "$runs"); do
  data="$work/data-$run"
  if [ "$first_launch" = 0 ]; then cp -r "$work/lesson" "$data"; else mkdir -p "$data"; fi
  start_game "$data"
  if [ "$first_launch" = 1 ]; then
    whole=$seconds
    started=$SECONDS
    lesson
    seconds=$((whole - (SECONDS - started)))
    play
    seconds=$whole
  else
    play
  fi
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended during play" >&2; cat "$work/game.log" >&2; exit 1; }
  peak=$(status_kb VmHWM)
  rss=$(status_kb VmRSS)
  echo "run $run ($lang, $renderer$([ "$first_launch" = 1 ] && echo ", first launch")): peak ${peak} kB" \
    "(reached $(peak_second "$peak") s after start), at the end ${rss} kB"
  if [ "$smaps" = 1 ]; then
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "[anon]" : $6 } /^Rss:/ { rss[name] += $2 }
         END { for (n in rss) printf "%8d kB  %s\n", rss[n], n }' "/proc/$game_pid/smaps" | sort -rn | head -25
  fi
  peaks+=("$peak")
  shot "run-$run"
  stop_game
done
median=$(printf '%s\n' "${peaks[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
echo "median peak over $runs runs: $median kB ($((median / 1024)) MB)"
