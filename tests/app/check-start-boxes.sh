#!/usr/bin/env bash
# `kelpwick FILE` on the X server of DISPLAY (run it under with-xvfb.sh) with
# a window manager, openbox, that places the window itself: a box the start
# shows (a refused file's message, a finished game's result) stands centred
# on the main window once the window manager has placed the window, as Load
# Game's boxes do, and not where the window was before it was placed.
# Usage: check-start-boxes.sh PROGRAM
set -uo pipefail
program=$1
source "$(dirname "$0")/x11-lib.sh"
x11_setup openbox xdotool xprop xwininfo
start_openbox || exit 1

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
  start_program "$scratch/$file"
  if await "$name" centred; then
    echo "ok   $name: the box stands centred on the main window ($last)"
  fi
  stop_program
done
exit "$status"
