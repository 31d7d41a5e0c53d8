#!/usr/bin/env bash
# `kelpwick FILE` on the X server of DISPLAY (run it under with-xvfb.sh) with
# a window manager, openbox, that places the window itself: a box the start
# shows (a refused file's message, a finished game's result) stands centred
# on the main window once the window manager has placed the window, as Load
# Game's boxes do, and not where the window was before it was placed.
# Usage: check-start-boxes.sh PROGRAM
set -uo pipefail
program=$1
status=0
scratch=$(mktemp -d)
pid=
wm=
finish() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; fi
  rm -rf "$scratch"
}
trap finish EXIT
for tool in openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool was not found (bash scripts/install-deps.sh --tests)"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run under with-xvfb.sh"; exit 1; }

deadline_seconds=60
last=

# await NAME COMMAND...: until the command succeeds, or the deadline passes.
await() {
  local name=$1 until=$((SECONDS + deadline_seconds))
  shift
  last=
  until "$@"; do
    if [ "$SECONDS" -ge "$until" ]; then
      echo "FAIL $name: not so after ${deadline_seconds} s: $last"
      status=1
      return 1
    fi
    sleep 0.2
  done
}

# The window manager, with a home of its own, running once it has said so on
# the root window.
mkdir -p "$scratch/home"
HOME=$scratch/home openbox >"$scratch/wm.out" 2>&1 &
wm=$!
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
await "openbox" wm_up || { sed 's/^/  | /' "$scratch/wm.out"; exit 1; }

windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null; }
main_window() {
  local w
  for w in $(windows); do
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' || { echo "$w"; return; }
  done
}
message_box() {
  local w
  for w in $(windows); do
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && { echo "$w"; return; }
  done
}
# The centre of a window's client area on the screen, "X Y".
centre() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
    END { if (w == "") exit 1; printf "%d %d\n", x + w / 2, y + h / 2 }'
}
# The box is up and its centre is the main window's, to a pixel or two (both
# are framed alike, so their frames are centred as their client areas are).
centred() {
  local main box mx my bx by
  main=$(main_window)
  box=$(message_box)
  [ -n "$main" ] || { last="no main window"; return 1; }
  [ -n "$box" ] || { last="no box"; return 1; }
  read -r mx my < <(centre "$main") || { last="no geometry of the main window"; return 1; }
  read -r bx by < <(centre "$box") || { last="no geometry of the box"; return 1; }
  last="the box's centre is at ($bx, $by), the main window's at ($mx, $my)"
  [ $((bx - mx)) -ge -2 ] && [ $((bx - mx)) -le 2 ] && [ $((by - my)) -ge -2 ] && [ $((by - my)) -le 2 ]
}

# A refused file, and a finished 4 x 4 game (every cell player 1's but one of
# player 2's, a full board), as a save game: kind, the seats (two humans),
# height and width, the cells, player 1 to move, the end.
printf 'not a game\n' >"$scratch/refused.kwg"
{
  printf '\001\000\000\002\001\000\001\000\004\004'
  printf '\001%.0s' $(seq 15)
  printf '\002\000\001\001\217\377\000\002K#'
} >"$scratch/finished.kwg"

for file in refused.kwg finished.kwg; do
  name="kelpwick $file"
  env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb "$program" "$scratch/$file" </dev/null >"$scratch/out" 2>"$scratch/err" &
  pid=$!
  if await "$name" centred; then
    echo "ok   $name: the box stands centred on the main window ($last)"
  else
    sed 's/^/  | /' "$scratch/out" "$scratch/err"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
done
exit "$status"
