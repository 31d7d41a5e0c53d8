#!/usr/bin/env bash
# Starts the real program on a virtual X server of its own with a game whose
# four seats are "AI: Awesome" players (one of them always thinking), waits
# until a search thread runs, kills the server, and checks that the program
# ends as it does when the server goes while nobody thinks: exit status 1,
# not an abort.
# Usage: check-x-server-loss.sh PROGRAM GAMEFILE
set -uo pipefail
program=$1
game=$2
command -v Xvfb >/dev/null || {
  echo "Xvfb was not found: install the Debian package xvfb (bash scripts/install-deps.sh)" >&2
  exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/kelpwick-xloss.XXXXXX")
server=
kelpwick=
finish() {
  [ -n "$kelpwick" ] && kill -9 "$kelpwick" 2>/dev/null
  [ -n "$server" ] && kill -9 "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.out" 2>&1 &
server=$!
display=
for _ in $(seq 600); do
  display=$(tr -dc '0-9' <"$work/display")
  [ -n "$display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
[ -n "$display" ] || { echo "the virtual X server did not start:"; cat "$work/xvfb.out"; exit 1; }

env -u WAYLAND_DISPLAY DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
  "$program" "$game" >"$work/out" 2>"$work/err" &
kelpwick=$!

# A search thread: one of the program's threads named as the program (the
# toolkit names its own), other than the main thread. Looked for until it
# is seen, for a minute at most.
searching() {
  local task
  for task in /proc/"$kelpwick"/task/*; do
    [ "${task##*/}" = "$kelpwick" ] && continue
    [ "$(cat "$task/comm" 2>/dev/null)" = "$(cat /proc/"$kelpwick"/comm 2>/dev/null)" ] && return 0
  done
  return 1
}
seen=
for _ in $(seq 6000); do
  kill -0 "$kelpwick" 2>/dev/null || break
  if searching; then seen=1; break; fi
  sleep 0.01
done
if [ -z "$seen" ]; then
  echo "FAIL no search thread was seen running"
  sed 's/^/  | /' "$work/err"
  exit 1
fi
kill -9 "$server"
wait "$server" 2>/dev/null
server=
status=0
wait "$kelpwick" || status=$?
kelpwick=
if [ "$status" -ne 1 ]; then
  echo "FAIL the X server killed during a search: exit status $status (wanted 1), standard error:"
  sed 's/^/  | /' "$work/err"
  exit 1
fi
echo "ok   the X server killed during a search: exit status 1"
