#!/usr/bin/env bash
# `kelpwick FILE` as the desktop starts it, on the X server of DISPLAY (run it
# under with-xvfb.sh): a save game opens in the window and is shown pixel for
# pixel as kelpwick-render paints the same file, also when the file has no
# extension; a refused file gets its message box, and once that is answered
# (Return, pressed through the X server) the start-up game is shown. The
# program runs without XDG_RUNTIME_DIR, as outside a desktop session, and
# prints nothing on the way.
# Usage: check-open-file.sh PROGRAM RENDER SAVE-GAME
set -uo pipefail
program=$1
render=$2
game=$3
source "$(dirname "$0")/x11-lib.sh"
x11_setup xdotool xprop import compare convert identify

"$render" --load "$game" -o "$scratch/loaded.png" >/dev/null || { echo "FAIL: $render could not paint $game"; exit 1; }
"$render" -o "$scratch/startup.png" >/dev/null || { echo "FAIL: $render could not paint the start-up game"; exit 1; }
cp "$game" "$scratch/game.kwg"
cp "$game" "$scratch/no-extension"

for file in "$scratch/game.kwg" "$scratch/no-extension"; do
  name="kelpwick $(basename "$file")"
  start_program "$file"
  if await "$name" shows "$scratch/loaded.png"; then
    said_nothing "$name"
    [ "$status" -eq 0 ] && echo "ok   $name: the window shows the loaded game as kelpwick-render paints it"
  fi
  stop_program
done

name="kelpwick with a refused file"
printf 'not a game\n' >"$scratch/refused.kwg"
start_program "$scratch/refused.kwg"
box_up() { box=$(message_box); [ -n "$box" ] || { last="no message box"; return 1; }; }
answered() { [ -z "$(message_box)" ] || { last="the message box is still up"; return 1; }; }
if await "$name" box_up; then
  xdotool windowfocus --sync "$box" key Return
  if await "$name" answered && await "$name" shows "$scratch/startup.png"; then
    said_nothing "$name"
    echo "ok   $name: a message box, then the start-up game"
  fi
fi
stop_program
exit "$status"
