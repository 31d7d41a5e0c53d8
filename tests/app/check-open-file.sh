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
status=0
scratch=$(mktemp -d)
pid=
finish() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$scratch"
}
trap finish EXIT
for tool in xdotool xprop import compare convert identify; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool was not found (bash scripts/install-deps.sh --tests)"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run under with-xvfb.sh"; exit 1; }

# What a failing state looks like when the deadline passes; waiting stops at
# the state asserted, or after this long on a machine that never gets there.
deadline_seconds=60
last=

# The program's visible top-level windows.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null; }
# The window that is no other's transient: the main window.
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

# shows PICTURE: the main window is the picture's width and its lowest rows
# (below the menu bar) are the picture, pixel for pixel; else `last` says why.
shows() {
  local picture=$1 w size
  w=$(main_window)
  [ -n "$w" ] || { last="no main window"; return 1; }
  import -window "$w" "$scratch/shot.png" 2>/dev/null || { last="no screenshot of window $w"; return 1; }
  read -r pw ph < <(identify -format '%w %h' "$picture")
  size=$(identify -format '%w %h' "$scratch/shot.png")
  read -r sw sh <<<"$size"
  if [ "$sw" -ne "$pw" ] || [ "$sh" -le "$ph" ]; then
    last="the window is ${sw} x ${sh}, the picture ${pw} x ${ph} (below a menu bar)"
    return 1
  fi
  convert "$scratch/shot.png" -gravity South -crop "${pw}x${ph}+0+0" +repage "$scratch/client.png"
  local differing
  differing=$(compare -metric AE "$scratch/client.png" "$picture" null: 2>&1)
  [ "$differing" = 0 ] || { last="$differing pixels differ from $(basename "$picture")"; return 1; }
}

# await NAME COMMAND...: until the command succeeds, or the deadline passes.
await() {
  local name=$1 until=$((SECONDS + deadline_seconds))
  shift
  last=
  until "$@"; do
    if [ "$SECONDS" -ge "$until" ]; then
      echo "FAIL $name: not so after ${deadline_seconds} s: $last"
      if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then echo "  the program has ended"; fi
      echo "  its windows: $(windows | tr '\n' ' ')"
      sed 's/^/  | /' "$scratch/out" "$scratch/err"
      status=1
      return 1
    fi
    sleep 0.2
  done
}

start() {
  env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb "$program" "$@" </dev/null >"$scratch/out" 2>"$scratch/err" &
  pid=$!
}
stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}
said_nothing() {
  if [ -s "$scratch/out" ] || [ -s "$scratch/err" ]; then
    echo "FAIL $1: the program printed:"
    sed 's/^/  | /' "$scratch/out" "$scratch/err"
    status=1
  fi
}

"$render" --load "$game" -o "$scratch/loaded.png" >/dev/null || { echo "FAIL: $render could not paint $game"; exit 1; }
"$render" -o "$scratch/startup.png" >/dev/null || { echo "FAIL: $render could not paint the start-up game"; exit 1; }
cp "$game" "$scratch/game.kwg"
cp "$game" "$scratch/no-extension"

for file in "$scratch/game.kwg" "$scratch/no-extension"; do
  name="kelpwick $(basename "$file")"
  start "$file"
  if await "$name" shows "$scratch/loaded.png"; then
    said_nothing "$name"
    [ "$status" -eq 0 ] && echo "ok   $name: the window shows the loaded game as kelpwick-render paints it"
  fi
  stop
done

name="kelpwick with a refused file"
printf 'not a game\n' >"$scratch/refused.kwg"
start "$scratch/refused.kwg"
box_up() { box=$(message_box); [ -n "$box" ] || { last="no message box"; return 1; }; }
answered() { [ -z "$(message_box)" ] || { last="the message box is still up"; return 1; }; }
if await "$name" box_up; then
  xdotool windowfocus --sync "$box" key Return
  if await "$name" answered && await "$name" shows "$scratch/startup.png"; then
    said_nothing "$name"
    echo "ok   $name: a message box, then the start-up game"
  fi
fi
stop
exit "$status"
