#!/usr/bin/env bash
# The program started on the X server of DISPLAY (run it under with-xvfb.sh)
# with no session bus, as from a bare X session or a terminal: no
# DBUS_SESSION_BUS_ADDRESS, no XDG_RUNTIME_DIR, and a new home of its own.
# Once its window is up and it is quit from its menu (F10, then x for Exit),
# no process it started is left (the D-Bus library's autolaunch would start
# dbus-launch and a dbus-daemon that outlive it), and the home holds nothing.
# Usage: check-no-session-bus.sh PROGRAM
set -uo pipefail
program=${1:?usage: check-no-session-bus.sh PROGRAM}
scratch=$(mktemp -d)
home=$scratch/home
mkdir "$home"
pid=
# Every process the program starts inherits this mark in its environment.
mark="KELPWICK_NO_SESSION_BUS_RUN=$$-$RANDOM$RANDOM"
marked() {
  local entry
  for entry in /proc/[0-9]*; do
    [ "${entry#/proc/}" = "$pid" ] && continue
    grep -qzx -- "$mark" "$entry/environ" 2>/dev/null && echo "${entry#/proc/}"
  done
}
finish() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  local left
  for left in $(marked); do kill "$left" 2>/dev/null; done
  rm -rf "$scratch"
}
trap finish EXIT
for tool in xdotool dbus-launch; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool was not found (bash scripts/install-deps.sh --tests)"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run under with-xvfb.sh"; exit 1; }

env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME \
  -u XDG_STATE_HOME -u AT_SPI_BUS_ADDRESS HOME="$home" QT_QPA_PLATFORM=xcb "$mark" \
  "$program" </dev/null >"$scratch/out" 2>"$scratch/err" &
pid=$!

window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "FAIL: the program showed no window within 60 s"
  sed 's/^/  | /' "$scratch/out" "$scratch/err"
  exit 1
fi
xdotool windowfocus --sync "$window" key F10 x
ended=
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || { ended=1; break; }
  sleep 0.2
done
if [ -z "$ended" ]; then
  echo "FAIL: the program did not end within 60 s of Exit"
  exit 1
fi
wait "$pid"
program_status=$?
pid=
status=0
if [ "$program_status" -ne 0 ]; then
  echo "FAIL: the program ended with status $program_status"
  status=1
fi
left=$(marked)
if [ -n "$left" ]; then
  echo "FAIL: processes the program started are still running:"
  for p in $left; do echo "  | $p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)"; done
  status=1
fi
written=$(cd "$home" && find . -mindepth 1)
if [ -n "$written" ]; then
  echo "FAIL: the program wrote into its home:"
  sed 's/^/  | /' <<<"$written"
  status=1
fi
if [ -s "$scratch/out" ] || [ -s "$scratch/err" ]; then
  echo "FAIL: the program printed:"
  sed 's/^/  | /' "$scratch/out" "$scratch/err"
  status=1
fi
[ "$status" -eq 0 ] && echo "ok   without a session bus the program left no process and wrote nothing in its home"
exit "$status"
