#!/bin/bash
# with-xvfb.sh SCREEN COMMAND...: runs COMMAND with DISPLAY set to a virtual
# X server of its own, whose screen 0 is SCREEN (for example 1280x1024x24),
# and ends the server afterwards. The server picks its display number itself
# (-displayfd), so that many of these can start at once: picking a free
# number first and starting the server on it afterwards (xvfb-run -a) lets
# two runs take the same number, and one test then talks to another's
# server. A server that ends before it has named its display is started
# again, a few times. The server does not reset when its last client goes
# (-noreset): a test that ends the program and starts it again would
# otherwise find it resetting and be refused. Exit status: the command's, or
# 1 when no server started.
set -u
screen=${1:?usage: with-xvfb.sh SCREEN COMMAND...}
shift
[ "$#" -gt 0 ] || { echo "usage: with-xvfb.sh SCREEN COMMAND..." >&2; exit 2; }
command -v Xvfb >/dev/null || {
  echo "Xvfb was not found: install the Debian package xvfb (bash scripts/install-deps.sh --tests)" >&2
  exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/kelpwick-xvfb.XXXXXX")
server=
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap finish EXIT

display=
for attempt in 1 2 3 4 5; do
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.out" 2>&1 &
  server=$!
  # The number arrives on the descriptor once the server listens; a server
  # that ended has none to give. (A minute at most: far beyond a start.)
  for _ in $(seq 600); do
    display=$(tr -dc '0-9' <"$work/display")
    [ -n "$display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$display" ] && break
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  server=
  echo "with-xvfb.sh: the virtual X server did not start (attempt $attempt):" >&2
  sed 's/^/  | /' "$work/xvfb.out" >&2
done
[ -n "$display" ] || exit 1

DISPLAY=:$display "$@"
