#!/usr/bin/env bash
# Where the window of `kelpwick FILE` lies once the window manager (openbox)
# has placed it, on the X server of DISPLAY (run it under with-xvfb.sh). The
# window is shown at the start-up game's size and grows to the file's board
# while the window manager places it, and it must end up as a New Game's grow
# leaves a placed window: wholly inside the available area (the work area the
# window manager gives), its top-left corner kept where the grown window
# still fits there, otherwise its centre kept where it can be and then moved
# no further than it must. A window moved by the user afterwards (dragged by
# its title bar) stays where it was put. All of it is measured on the X
# server in device pixels: the frame is the client window and the extents
# the window manager puts around it.
# Usage: check-window-placed.sh PROGRAM SEEDS SAVE-GAME
#   SEEDS is kelpwick-seeds, and SAVE-GAME the name of one of the save games
#   it writes (save-32x32-p4-m200.kwg).
set -uo pipefail
program=$1
seeds=$2
game=$3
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
  command -v "$tool" >/dev/null || { echo "FAIL: $tool was not found (bash scripts/install-deps.sh)"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run under with-xvfb.sh"; exit 1; }
"$seeds" "$scratch/seeds" >/dev/null || { echo "FAIL: $seeds wrote no save games"; exit 1; }
[ -f "$scratch/seeds/$game" ] || { echo "FAIL: $seeds wrote no $game"; exit 1; }

# Waiting stops at the state asserted, or after this long on a machine that
# never gets there; `last` then says what the state was.
deadline_seconds=60
last=
await() {
  local name=$1 until=$((SECONDS + deadline_seconds))
  shift
  last=
  until "$@"; do
    if [ "$SECONDS" -ge "$until" ]; then
      echo "FAIL $name: not so after ${deadline_seconds} s: $last"
      if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then echo "  the program has ended"; fi
      sed 's/^/  | /' "$scratch/out" 2>/dev/null
      status=1
      return 1
    fi
    sleep 0.1
  done
}

# The window manager, with its own default settings (smart placement, centred)
# and a home of its own for whatever it writes.
mkdir -p "$scratch/home"
HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_CACHE_HOME=$scratch/home/.cache \
  openbox --config-file /etc/xdg/openbox/rc.xml >"$scratch/openbox.out" 2>&1 &
wm=$!
wm_running() {
  kill -0 "$wm" 2>/dev/null || { last="openbox ended: $(tr '\n' ' ' <"$scratch/openbox.out")"; return 1; }
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { last="openbox is not up"; return 1; }
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q '=' || { last="openbox gives no work area"; return 1; }
}
await "openbox" wm_running || exit 1
# The available area: the work area of the first desktop.
read -r ax ay aw ah _ < <(xprop -root _NET_WORKAREA | sed 's/.*= *//; s/,//g')

start() {
  env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb "$program" "$@" </dev/null >"$scratch/out" 2>&1 &
  pid=$!
}
stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}

# placed: the program's main window is mapped and framed by the window
# manager; sets w (its id), its client size (cw ch) and its frame (fx fy fw fh).
placed() {
  local info extents l r t b
  w=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$w" ] || { last="no window"; return 1; }
  info=$(xwininfo -id "$w" 2>/dev/null) || { last="window $w went"; return 1; }
  grep -q 'Map State: IsViewable' <<<"$info" || { last="window $w is not mapped"; return 1; }
  extents=$(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
  [ -n "$extents" ] || { last="window $w has no frame yet"; return 1; }
  read -r l r t b <<<"$extents"
  local x y
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  cw=$(sed -n 's/^ *Width: *//p' <<<"$info")
  ch=$(sed -n 's/^ *Height: *//p' <<<"$info")
  fx=$((x - l)) fy=$((y - t)) fw=$((cw + l + r)) fh=$((ch + t + b))
  last="frame ${fw} x ${fh} at (${fx}, ${fy}), client ${cw} x ${ch}; available ${aw} x ${ah} at (${ax}, ${ay})"
}
inside() {
  [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] && [ $((fy + fh)) -le $((ay + ah)) ]
}
near() { local d=$(($1 - $2)); [ "${d#-}" -le 2 ]; }
# Twice the centre (whole pixels for odd sizes).
centre2x() { echo $((2 * fx + fw)) $((2 * fy + fh)); }
clamp() { local v=$1 lo=$2 hi=$3; [ "$v" -lt "$lo" ] && v=$lo; [ "$v" -gt "$hi" ] && v=$hi; echo "$v"; }

# 1. The start-up game, as the window manager places it.
start
startup_placed() { placed && near "$(centre2x | cut -d' ' -f1)" $((2 * ax + aw)) && near "$(centre2x | cut -d' ' -f2)" $((2 * ay + ah)) || { last="not centred: $last"; return 1; }; }
await "kelpwick (start-up game)" startup_placed || exit 1
sx=$fx sy=$fy sw=$fw sh=$fh scw=$cw sch=$ch
echo "ok   the start-up window: $last"
stop

# 2. The file's game: where a New Game's grow would leave the start-up window.
#    Expected top-left: the corner kept if the grown frame fits there; else
#    the grown frame centred on the start-up frame's centre, then moved
#    inside the available area. Each within a pixel or two of the rounding
#    of logical pixels to device pixels.
expect() {
  if [ "$sx" -ge "$ax" ] && [ "$sy" -ge "$ay" ] && [ $((sx + fw)) -le $((ax + aw)) ] && [ $((sy + fh)) -le $((ay + ah)) ]; then
    ex=$sx ey=$sy how="its corner kept"
  else
    ex=$(clamp $(((2 * sx + sw - fw) / 2)) "$ax" $((ax + aw - fw)))
    ey=$(clamp $(((2 * sy + sh - fh) / 2)) "$ay" $((ay + ah - fh)))
    how="its centre kept where it can be"
  fi
}
grown_and_placed() {
  placed || return 1
  [ "$cw" -ne "$scw" ] || [ "$ch" -ne "$sch" ] || { last="not grown yet: $last"; return 1; }
  inside || { last="not inside the available area: $last"; return 1; }
  expect
  near "$fx" "$ex" && near "$fy" "$ey" || { last="not at (${ex}, ${ey}), ${how}: $last"; return 1; }
}
name="kelpwick $game"
start "$scratch/seeds/$game"
await "$name" grown_and_placed || exit 1
echo "ok   $name: placed with $how: $last"

# 3. Dragged by its title bar to the left by a little (not against an edge,
#    where the window manager's edge resistance would hold it): the window
#    stays there, also once the program has handled events since (F10 opens
#    its first menu and Escape closes it).
dx=$(((fx - ax) / 2))
[ "$dx" -ge 40 ] || dx=-40
[ $((fx - dx + fw)) -le $((ax + aw)) ] || { echo "FAIL $name: no room to drag the window"; exit 1; }
gx=$((fx - dx)) gy=$fy
grab_x=$((fx + fw / 2)) grab_y=$((fy + 5))
xdotool mousemove "$grab_x" "$grab_y" mousedown 1
for step in 1 2 3 4; do xdotool mousemove $((grab_x - dx * step / 4)) "$grab_y"; done
xdotool mouseup 1
at_dragged() { placed && near "$fx" "$gx" && near "$fy" "$gy" || { last="not at (${gx}, ${gy}): $last"; return 1; }; }
await "$name dragged" at_dragged || exit 1
menu_up() { [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -ge 2 ] || { last="no menu open"; return 1; }; }
menu_gone() { [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -eq 1 ] || { last="the menu is still open"; return 1; }; }
xdotool windowfocus --sync "$w" key F10
await "$name F10" menu_up || exit 1
xdotool key Escape
await "$name Escape" menu_gone || exit 1
if at_dragged; then
  echo "ok   $name: stays where it was dragged: $last"
else
  echo "FAIL $name: moved from where it was dragged: $last"
  status=1
fi
if [ -s "$scratch/out" ]; then
  echo "FAIL $name: the program printed:"
  sed 's/^/  | /' "$scratch/out"
  status=1
fi
stop
exit "$status"
