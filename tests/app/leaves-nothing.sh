#!/usr/bin/env bash
# Runs the window test program with a temporary folder of its own and fails
# when anything is left in that folder afterwards (a scratch home, a runtime
# folder, a test's files).
#   leaves-nothing.sh PROGRAM [ARG]...
set -uo pipefail
tmp=$(mktemp -d)
TMPDIR=$tmp "$@"
status=$?
left=$(ls -A "$tmp")
rm -rf "$tmp"
if [ "$status" -ne 0 ]; then
  echo "leaves-nothing: the tests failed (status $status)" >&2
  exit 1
fi
if [ -n "$left" ]; then
  echo "leaves-nothing: left in the temporary folder: $left" >&2
  exit 1
fi
echo "leaves-nothing: nothing left behind"
