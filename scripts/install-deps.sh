#!/usr/bin/env bash
# Installs the Debian packages that are missing: those of debian-packages.txt
# (what building, running and packaging the game need), and with --tests
# those of debian-test-packages.txt as well (what the test command needs).
# Runs apt-get as root, or through sudo; says clearly when it cannot, and
# when the package sources could not be reached (no network).
#   install-deps.sh [--tests]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

lists=("$here/debian-packages.txt")
case "${1:-}" in
  "") ;;
  --tests) lists+=("$here/debian-test-packages.txt") ;;
  *)
    echo "kelpwick: unknown argument '$1'; usage: install-deps.sh [--tests]" >&2
    exit 2
    ;;
esac
mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*#' | sed '/^\s*$/d')
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "kelpwick: installing Debian packages: ${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
  echo "kelpwick: apt-get was not found. Install these packages by hand: ${missing[*]}" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "kelpwick: installing packages needs root, and sudo is not available." >&2
  echo "kelpwick: as root, run: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# On a machine that has just booted, the system's own updates may hold the
# package lock for a while: wait for it (up to 15 minutes) instead of failing.
wait_lock=(-o DPkg::Lock::Timeout=900)
# 'apt-get update' also needs the package-list lock, which the timeout above
# does not cover on every apt version: try again while it is held.
update_ok=0
for attempt in $(seq 1 90); do
  if out=$("${as_root[@]}" apt-get "${wait_lock[@]}" update -q 2>&1); then
    update_ok=1
    break
  fi
  if ! grep -qiE 'could not get lock|unable to lock|is another process using it' <<<"$out"; then
    echo "$out" >&2
    break
  fi
  [ "$attempt" -eq 1 ] && echo "kelpwick: waiting for the package lock held by another process..."
  sleep 10
done
if [ "$update_ok" -ne 1 ]; then
  echo "kelpwick: 'apt-get update' failed; check the network and the package sources." >&2
  exit 1
fi
# What apt says when it cannot reach a package source: a name that does not
# resolve, no route, no connection.
unreachable='Temporary failure resolving|Could not resolve|Network is unreachable|No route to host|Could not connect to|Connection timed out|Failed to fetch'
# 'apt-get update' reports sources it could not reach as warnings and still
# succeeds; the install that follows then fails for want of the lists or the
# packages.
update_failures=$(grep -E "$unreachable" <<<"$out" || true)
install_log=$(mktemp)
trap 'rm -f "$install_log"' EXIT
install_status=0
"${as_root[@]}" apt-get "${wait_lock[@]}" install -y -q --no-install-recommends "${missing[@]}" 2>&1 |
  tee "$install_log" || install_status=$?
if [ "$install_status" -ne 0 ]; then
  if [ -n "$update_failures" ] || grep -qE "$unreachable" "$install_log"; then
    echo "kelpwick: could not install ${missing[*]}: the package sources could not be reached;" \
      "check the network connection and /etc/apt/sources.list(.d)" >&2
  else
    echo "kelpwick: could not install: ${missing[*]}" >&2
  fi
  exit 1
fi
# Fonts installed in this run are not all in the system's font cache yet:
# fontconfig would then write a cache of its own into the home of every user
# who starts the game (and of the tests, which check that nothing is written
# there). Root writes the system's.
if command -v fc-cache >/dev/null 2>&1; then
  "${as_root[@]}" fc-cache -s
fi
