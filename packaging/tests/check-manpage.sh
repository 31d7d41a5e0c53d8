#!/usr/bin/env bash
# Formats the manual page as man does, the way lintian checks it, and fails
# on any warning from groff or man; then checks that its NAME line gives a
# whatis entry.
# Usage: check-manpage.sh PAGE
set -euo pipefail
page=$1
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "man reports on $page:"
  echo "$warnings"
  exit 1
fi
whatis=$(lexgrog "$page") || { echo "lexgrog finds no whatis entry in $page: $whatis"; exit 1; }
echo "$whatis"
case $whatis in
  *'"kelpwick - '*) ;;
  *) echo "the whatis entry does not name kelpwick"; exit 1 ;;
esac
