#!/usr/bin/env bash
# The real program's command line, with no display: --help and --version
# answer without one, a usage error is one line with status 64, and a file
# argument is taken (the program then goes on to open its window, which here
# it cannot: the no-display line, status 1).
# Usage: check-command-line.sh PROGRAM
set -uo pipefail
program=$1
status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
no_display_line="kelpwick: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session."

# check NAME STATUS STDOUT-REGEX STDERR-EXACT ARG...: the status, standard
# output matching the extended regular expression over all of it ("" for
# none), and standard error exactly the line given ("" for nothing).
check() {
  local name=$1 want_status=$2 out_re=$3 err_line=$4
  shift 4
  local code=0
  "${nodisplay[@]}" "$program" "$@" </dev/null >"$scratch/out" 2>"$scratch/err" || code=$?
  local out
  out=$(cat "$scratch/out")
  if [ "$code" -ne "$want_status" ] || [ "$(cat "$scratch/err")" != "$err_line" ] ||
    { [ -z "$out_re" ] && [ -n "$out" ]; } || { [ -n "$out_re" ] && ! [[ $out =~ $out_re ]]; }; then
    echo "FAIL $name: status $code (wanted $want_status)"
    sed 's/^/  out | /' "$scratch/out"
    sed 's/^/  err | /' "$scratch/err"
    [ -n "$err_line" ] && echo "  wanted on standard error: $err_line"
    status=1
  else
    echo "ok   $name"
  fi
}

usage_re='^usage: kelpwick \[FILE\]'$'\n''.*board game.*FILE .*save game \(\.kwg\) or gameboard \(\.kwm\).*--help.*--version.*I speaks whose turn.*R speaks the last five moves.*Ctrl\+Z \(Edit > Undo\) takes back.*Ctrl\+Y or Ctrl\+Shift\+Z \(Edit > Redo\).*64 usage error.*man kelpwick'
check "--help" 0 "$usage_re" "" --help
check "-h" 0 "$usage_re" "" -h
check "--help beside a file" 0 "$usage_re" "" game.kwg --help
check "--version" 0 '^kelpwick 1\.0\.0\.1$' "" --version
unknown() { echo "kelpwick: unknown option '$1' (kelpwick --help shows the usage)"; }
for option in --bogus -x - --help=yes --version2 -psn_0_1; do
  check "unknown option $option" 64 "" "$(unknown "$option")" "$option"
done
check "an unknown option beside --help" 64 "" "$(unknown --colour)" --help --colour
check "two files" 64 "" "kelpwick: one file at most ('a.kwg' and 'b.kwm' were given)" a.kwg b.kwm
check "an empty file name" 64 "" "kelpwick: the file name is empty" ""
# A file is no usage error: the program goes on to the window.
check "a file" 1 "" "$no_display_line" "$scratch/game.kwg"
check "a file named like an option, after --" 1 "" "$no_display_line" -- -game.kwg
check "no argument" 1 "" "$no_display_line"
exit "$status"
