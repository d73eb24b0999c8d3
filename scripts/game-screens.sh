# Sourced by the scripts that run the game under Xvfb (bench/window-cpu.sh, scripts/measure-memory.sh,
# bench/padtour.sh, which uses screens_start_xvfb only): finds the game's window
# and reaches each of its screens and windows with xdotool, in window pixels of a 600 x 800 window (the
# 768 x 1024 design at 0.78125). Needs xdotool, and DISPLAY set (screens_start_xvfb sets it).
#
#   screens_start_xvfb DIR [:N] starts a private Xvfb (pid in screens_xvfb; log in DIR) and exports DISPLAY
#   screens_find_window PID     waits for the game's window and remembers where it stands
#   screens_open NAME           from the idle board (or, for the lesson's screens, a first launch's gift box)
#   screens_close NAME          back to the idle board from what screens_open NAME showed
#   screens_drag_weapon SECONDS drags weapons of the board (seed 7): moves made and moves refused
#   screens_tour                every window of screens_list in turn, each closed again; the unit screen last

# The screens and windows, in the order screens_tour visits them.
screens_list="board mission shop keys menu status shop_menu cloud_save ranking missions language options help units"
screens_lesson="gift swipe"

screens_x=0
screens_y=0
screens_window=""

# Our own X server, never one already there: a free display chosen by Xvfb itself, or the one named, which
# Xvfb refuses when it is taken. Says why and fails when it did not start.
screens_xvfb=""
screens_start_xvfb() {
  local dir=$1 display=${2:-}
  if [ -z "$display" ]; then
    exec 3>"$dir/display"
    Xvfb -displayfd 3 -screen 0 1024x1280x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    screens_xvfb=$!
    exec 3>&-
    for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
    [ -s "$dir/display" ] && display=":$(cat "$dir/display")"
  else
    Xvfb "$display" -screen 0 1024x1280x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    screens_xvfb=$!
    sleep 1
  fi
  if [ -z "$display" ] || ! kill -0 "$screens_xvfb" 2>/dev/null; then
    echo "Xvfb did not start${display:+ on $display}:" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=$display
}

screens_find_window() {
  local pid=$1
  screens_window=""
  for _ in $(seq 100); do
    screens_window="$(xdotool search --pid "$pid" 2>/dev/null | tail -n 1 || true)"
    [ -n "$screens_window" ] && break
    sleep 0.1
  done
  [ -n "$screens_window" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$screens_window")"
  screens_x=$X
  screens_y=$Y
}

screens_at() { xdotool mousemove $((screens_x + $1)) $((screens_y + $2)); }
screens_tap() {
  screens_at "$1" "$2"
  xdotool click 1
  sleep "${3:-1}"
}
screens_key() {
  xdotool key --window "$screens_window" "$1"
  sleep "${2:-1}"
}
# Presses at (x1, y1), moves to (x2, y2) in `steps` moves of 30 ms, releases unless told to hold.
screens_swipe() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=${5:-8}
  screens_at "$x1" "$y1"
  xdotool mousedown 1
  for step in $(seq "$steps"); do
    screens_at $((x1 + (x2 - x1) * step / steps)) $((y1 + (y2 - y1) * step / steps))
    sleep 0.03
  done
  xdotool mouseup 1
}

# The menu's buttons (Setting), three to a row.
screens_menu_button() {
  case $1 in
    units) echo 159 166 ;; shop_menu) echo 300 166 ;; status) echo 440 166 ;;
    language) echo 159 400 ;; help) echo 440 400 ;;
    ranking) echo 159 517 ;; missions) echo 300 517 ;; cloud_save) echo 440 517 ;;
    options) echo 44 756 ;;
  esac
}

screens_open() {
  case $1 in
    board) ;;
    gift) ;;                                            # a first launch shows the gift box
    swipe) screens_tap 300 300 2; screens_tap 300 517 2 # the gift opened, Next: the first swipe
           for _ in 1 2 3 4; do screens_tap 205 563 1.5; done ;;
    mission) screens_tap 300 50 2 ;;                    # the mission window over the board
    shop) screens_tap 444 37 2 ;;                       # the shop over the board (the diamond)
    keys) screens_key F1 2 ;;                           # the keys overlay
    menu) screens_tap 575 25 2 ;;
    help)                                               # help's ten pages, each shown
      screens_tap 575 25 2
      screens_tap 440 400 2
      for _ in 1 2 3 4 5 6 7 8 9; do screens_tap 577 648 1; done ;;
    units) screens_tap 575 25 2; screens_tap 159 166 1.5; screens_tap 402 431 3 ;; # the warning's Yes
    *) screens_tap 575 25 2; screens_tap $(screens_menu_button "$1") 2 ;;
  esac
}

screens_close() {
  case $1 in
    board | gift | swipe) ;;
    mission | shop) screens_key Escape 1 ;;
    keys) screens_key F1 1 ;;
    menu) screens_tap 575 25 2 ;;
    cloud_save) screens_tap 560 96 2; screens_tap 575 25 2 ;; # a screen of its own, back to the menu
    units) screens_key Escape 3 ;;                       # the unit screen goes back to a board
    *) screens_key Escape 1; screens_tap 575 25 2 ;;     # the window, then the menu
  esac
}

screens_tour() {
  for screen in $screens_list; do
    screens_open "$screen"
    [ "$screen" = units ] || screens_close "$screen"
  done
}

# Cells of the 5 x 5 board: columns 0, 2, 4 and columns 1, 3 half a cell lower.
screens_cell() { echo $((125 + $1 * 88)) $((135 + $2 * 97 + ($1 % 2) * 47)); }

# With seed 7: the weapon of cell (2, 2) merged into its neighbour's at (1, 2), a move made; then that
# weapon, a level higher, dragged again and again onto the weapon of another level at (0, 2) and onto a
# cell two away (1, 4), moves refused, the card going back each time.
screens_drag_weapon() {
  local end=$((SECONDS + $1))
  screens_swipe $(screens_cell 2 2) $(screens_cell 1 2) 8
  sleep 1
  while [ $SECONDS -lt $end ]; do
    screens_swipe $(screens_cell 1 2) $(screens_cell 0 2) 10
    sleep 0.6
    screens_swipe $(screens_cell 1 2) $(screens_cell 1 4) 16
    sleep 0.6
  done
}
