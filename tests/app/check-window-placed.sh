#!/usr/bin/env bash
# Where the window of `kelpwick FILE` lies once the window manager (openbox)
# has placed it, on the X server of DISPLAY (run it under with-xvfb.sh): a
# file whose board makes the window much larger than the start-up game's
# (WIDTH x HEIGHT cells, four players) leaves the whole window, frame and
# all, inside the available area (the work area the window manager gives),
# as Load Game and New Game leave it. Measured on the X server in device
# pixels: the frame is the client window and the extents the window manager
# puts around it. The check waits for the window to be framed and of the
# board's size, then for it to lie inside the area.
# Usage: check-window-placed.sh PROGRAM WIDTH HEIGHT
set -uo pipefail
program=$1
width=$2
height=$3
source "$(dirname "$0")/x11-lib.sh"
x11_setup openbox xdotool xprop xwininfo
start_openbox || exit 1
read -r ax ay aw ah _ < <(xprop -root _NET_WORKAREA | sed 's/.*= *//; s/,//g')

# A save game of WIDTH x HEIGHT cells: four human players, one piece each in
# a corner, player 1 to move (kind, seats, height and width, the cells
# column by column, the player to move, the end).
{
  printf '\001\000\000\004\001\000\001\000\001\000\001\000'
  printf "\\$(printf '%03o' "$height")\\$(printf '%03o' "$width")"
  for ((x = 1; x <= width; x++)); do
    for ((y = 1; y <= height; y++)); do
      code='\000'
      if [ "$x" -eq 1 ] && [ "$y" -eq 1 ]; then code='\001'; fi
      if [ "$x" -eq "$width" ] && [ "$y" -eq 1 ]; then code='\002'; fi
      if [ "$x" -eq 1 ] && [ "$y" -eq "$height" ]; then code='\004'; fi
      if [ "$x" -eq "$width" ] && [ "$y" -eq "$height" ]; then code='\010'; fi
      printf "$code"
    done
  done
  printf '\000\001\001\217\377\000\002K#'
} >"$scratch/game.kwg"

# placed: the program's main window is mapped and framed by the window
# manager; sets w, its client size (cw ch) and its frame (fx fy fw fh).
placed() {
  local info extents l r t b x y
  w=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$w" ] || { last="no window"; return 1; }
  info=$(xwininfo -id "$w" 2>/dev/null) || { last="window $w went"; return 1; }
  grep -q 'Map State: IsViewable' <<<"$info" || { last="window $w is not mapped"; return 1; }
  extents=$(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
  [ -n "$extents" ] || { last="window $w has no frame yet"; return 1; }
  read -r l r t b <<<"$extents"
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  cw=$(sed -n 's/^ *Width: *//p' <<<"$info")
  ch=$(sed -n 's/^ *Height: *//p' <<<"$info")
  fx=$((x - l)) fy=$((y - t)) fw=$((cw + l + r)) fh=$((ch + t + b))
  last="frame ${fw} x ${fh} at (${fx}, ${fy}), client ${cw} x ${ch}; available ${aw} x ${ah} at (${ax}, ${ay})"
}
# The start-up window is some 430 x 330; the file's board makes it larger
# than half the screen each way.
grown() { [ "$((2 * fw))" -gt "$aw" ] && [ "$((2 * fh))" -gt "$ah" ] || { last="not grown: $last"; return 1; }; }
inside() {
  [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] && [ $((fy + fh)) -le $((ay + ah)) ] ||
    { last="not inside the available area: $last"; return 1; }
}
grown_and_inside() { placed && grown && inside; }

name="kelpwick with a ${width} x ${height} game"
start_program "$scratch/game.kwg"
if await "$name" grown_and_inside; then
  echo "ok   $name: $last"
fi
said_nothing "$name"
exit "$status"
