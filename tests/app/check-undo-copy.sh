#!/usr/bin/env bash
# Undo, Redo and Copy through the real window on the X server of DISPLAY (run
# it under with-xvfb.sh): two moves made with the mouse, each taken back with
# Ctrl+Z and put back with Ctrl+Y and Ctrl+Shift+Z, the window showing after
# each key, pixel for pixel, what kelpwick-render paints for that position;
# then Ctrl+C, and the X clipboard holds that picture as a PNG image and the
# board as text; then Ctrl+L, and the last move's marks are the render
# tool's (--last-move), in the window and in Copy's picture.
# Usage: check-undo-copy.sh PROGRAM RENDER
set -uo pipefail
program=$1
render=$2
source "$(dirname "$0")/x11-lib.sh"
x11_setup xdotool xprop xclip import compare convert identify

# The clipboard holds PICTURE as its PNG image.
clipboard_shows() {
  xclip -selection clipboard -t image/png -o >"$scratch/copied.png" 2>/dev/null || { last="no PNG image on the clipboard"; return 1; }
  local differing
  differing=$(compare -metric AE "$scratch/copied.png" "$1" null: 2>&1)
  [ "$differing" = 0 ] || { last="the clipboard's PNG: $differing pixels differ from $(basename "$1")"; return 1; }
}
clipboard_says() {
  local text
  text=$(xclip -selection clipboard -o 2>/dev/null) || { last="no text on the clipboard"; return 1; }
  [ "$text" = "$1" ] || { last="the clipboard's text is: $text"; return 1; }
}

# step NAME COMMAND...: await, and say so when it is so.
step() { await "$@" && echo "ok   $1"; }

# A save game of two people on 6 x 4: player 1 at column 1, row 1, player 2
# at column 6, row 3, a blocked cell at column 2, row 2; player 1 to move.
printf '\x01\x00\x00\x02\x01\x00\x01\x00\x04\x06\x01\x00\x00\x00\x00\x10\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x01\x01\x8f\xff\x00\x02K#' \
  >"$scratch/game.kwg"
paint() { "$render" --load "$scratch/game.kwg" "${@:2}" -o "$scratch/$1.png" >/dev/null || { echo "FAIL: $render ${*:2}"; exit 1; }; }
paint start
paint selected --select 1,1
paint first --move 1,1,2,1
paint second --move 1,1,2,1 --move 6,3,5,3
paint first-marked --move 1,1,2,1 --last-move
paint second-marked --move 1,1,2,1 --move 6,3,5,3 --last-move

# Where cell (1, 1) is in the picture: the pixels its selection changes.
compare "$scratch/start.png" "$scratch/selected.png" -compose src -highlight-color white -lowlight-color black \
  "$scratch/diff.png" 2>/dev/null
read -r cx cy cw ch < <(convert "$scratch/diff.png" -trim -format '%X %Y %w %h' info: | tr -d '+')
cell=36  # the tiles' size
read -r pw ph < <(identify -format '%w %h' "$scratch/start.png")

start_program "$scratch/game.kwg"
step "the saved game shown" shows "$scratch/start.png" || exit 1
w=$(main_window)
read -r sw sh < <(identify -format '%w %h' "$scratch/shot.png")
top=$((sh - ph))  # the menu bar above the picture
click() {
  local x=$((cx + cw / 2 + ($1 - 1) * cell)) y=$((top + cy + ch / 2 + ($2 - 1) * cell))
  xdotool mousemove --window "$w" "$x" "$y" click 1
}
key() { xdotool windowfocus --sync "$w" key --clearmodifiers "$@"; }

click 1 1
click 2 1
step "player 1's move, by the mouse" shows "$scratch/first.png"
click 6 3
click 5 3
step "player 2's move, by the mouse" shows "$scratch/second.png"
key ctrl+z
step "Ctrl+Z: player 2's move taken back" shows "$scratch/first.png"
key ctrl+z
step "Ctrl+Z: player 1's move taken back" shows "$scratch/start.png"
key ctrl+y
step "Ctrl+Y: player 1's move put back" shows "$scratch/first.png"
key ctrl+shift+z
step "Ctrl+Shift+Z: player 2's move put back" shows "$scratch/second.png"
key ctrl+z
step "Ctrl+Z again" shows "$scratch/first.png"
key ctrl+c
step "Ctrl+C: the clipboard's PNG is the picture kelpwick-render paints" clipboard_shows "$scratch/first.png"
step "Ctrl+C: the clipboard's text is the board" clipboard_says "Kelpwick, 6 x 4. Player 2 to move.
11....
.#....
.....2
......
. empty, 1 player 1, 2 player 2, # blocked"
# Show Last Move: the marks as the render tool draws them, following Redo,
# and on Copy's picture too; off again, the picture without them.
key ctrl+l
step "Ctrl+L: player 1's move marked" shows "$scratch/first-marked.png"
key ctrl+y
step "Ctrl+Y: player 2's move marked" shows "$scratch/second-marked.png"
key ctrl+c
step "Ctrl+C: the clipboard's PNG shows the marks" clipboard_shows "$scratch/second-marked.png"
key ctrl+l
step "Ctrl+L: the marks gone" shows "$scratch/second.png"
exit "$status"
