# What the window checks share that drive the program on the X server of
# DISPLAY (each runs under with-xvfb.sh). Sourced, after `set -uo pipefail`:
#   x11_setup TOOL...     the tools must be on PATH and DISPLAY set; makes the
#                         scratch folder and cleans up (program, window
#                         manager, folder) on exit
#   start_program ARG...  the program (in `program`) with xcb, outside a
#                         desktop session; its output in $scratch/out, err
#   stop_program
#   start_openbox         a window manager with its default settings and a
#                         home of its own, once it gives a work area
#   await NAME COMMAND... until COMMAND succeeds; a failing state says why in
#                         `last`, and after deadline_seconds the check fails
#                         with it and with what the program printed
#   said_nothing NAME     fails the check when the program printed anything
#   windows, main_window, message_box, shows PICTURE
status=0
scratch=
pid=
wm=
last=
# Waiting stops at the state asserted, or after this long on a machine that
# never gets there.
deadline_seconds=60

x11_finish() {
  stop_program
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; fi
  [ -z "$scratch" ] || rm -rf "$scratch"
}

x11_setup() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool was not found (bash scripts/install-deps.sh --tests)"; exit 1; }
  done
  [ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run under with-xvfb.sh"; exit 1; }
  scratch=$(mktemp -d)
  trap x11_finish EXIT
}

start_program() {
  env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb "$program" "$@" </dev/null >"$scratch/out" 2>"$scratch/err" &
  pid=$!
}

stop_program() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  pid=
}

await() {
  local name=$1 until=$((SECONDS + deadline_seconds))
  shift
  last=
  until "$@"; do
    if [ "$SECONDS" -ge "$until" ]; then
      echo "FAIL $name: not so after ${deadline_seconds} s: $last"
      if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then echo "  the program has ended"; fi
      [ -z "$pid" ] || echo "  its windows: $(windows | tr '\n' ' ')"
      sed 's/^/  | /' "$scratch/out" "$scratch/err" 2>/dev/null
      status=1
      return 1
    fi
    sleep 0.1
  done
}

said_nothing() {
  if [ -s "$scratch/out" ] || [ -s "$scratch/err" ]; then
    echo "FAIL $1: the program printed:"
    sed 's/^/  | /' "$scratch/out" "$scratch/err"
    status=1
  fi
}

start_openbox() {
  mkdir -p "$scratch/home"
  HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_CACHE_HOME=$scratch/home/.cache \
    openbox --config-file /etc/xdg/openbox/rc.xml >"$scratch/openbox.out" 2>&1 &
  wm=$!
  wm_running() {
    kill -0 "$wm" 2>/dev/null || { last="openbox ended: $(tr '\n' ' ' <"$scratch/openbox.out")"; return 1; }
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { last="openbox is not up"; return 1; }
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q '=' || { last="openbox gives no work area"; return 1; }
  }
  await "openbox" wm_running
}

# The program's visible top-level windows.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null; }
# The window that is no other's transient: the main window; and one that is.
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
# (below the menu bar) are the picture, pixel for pixel; else `last` says
# why. The screenshot stays in $scratch/shot.png.
shows() {
  local picture=$1 w pw ph sw sh differing
  w=$(main_window)
  [ -n "$w" ] || { last="no main window"; return 1; }
  import -window "$w" "$scratch/shot.png" 2>/dev/null || { last="no screenshot of window $w"; return 1; }
  read -r pw ph < <(identify -format '%w %h' "$picture")
  read -r sw sh < <(identify -format '%w %h' "$scratch/shot.png")
  if [ "$sw" -ne "$pw" ] || [ "$sh" -le "$ph" ]; then
    last="the window is ${sw} x ${sh}, the picture ${pw} x ${ph} (below a menu bar)"
    return 1
  fi
  convert "$scratch/shot.png" -gravity South -crop "${pw}x${ph}+0+0" +repage "$scratch/client.png"
  differing=$(compare -metric AE "$scratch/client.png" "$picture" null: 2>&1)
  [ "$differing" = 0 ] || { last="$differing pixels differ from $(basename "$picture")"; return 1; }
}
