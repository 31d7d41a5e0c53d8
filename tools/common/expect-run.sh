#!/usr/bin/env bash
# Runs one command of a tool and checks its exit status, what it printed and
# which files it left, for the tools' tests.
#
#   expect-run.sh [--status N] [--stdout REGEX] [--stderr REGEX] [--quiet-stdout]
#                 [--absent FILE]... [--present FILE]... [--file-limit BLOCKS]
#                 [--stdin FILE] -- COMMAND [ARG]...
#
# --status      the exit status wanted (default 0)
# --stdout/--stderr  an extended regular expression the stream must match
# --quiet-stdout     nothing may be printed on standard output
# --absent      FILE must not exist afterwards, nor a temporary file beside it
# --present     FILE must exist afterwards
# --file-limit  run under `ulimit -f BLOCKS` (a file size limit)
set -uo pipefail
status=0 out_re= err_re= quiet_out=0 limit= stdin=/dev/null
absent=() present=()
while [ $# -gt 0 ]; do
  case "$1" in
    --status) status=$2; shift 2 ;;
    --stdout) out_re=$2; shift 2 ;;
    --stderr) err_re=$2; shift 2 ;;
    --quiet-stdout) quiet_out=1; shift ;;
    --absent) absent+=("$2"); shift 2 ;;
    --present) present+=("$2"); shift 2 ;;
    --file-limit) limit=$2; shift 2 ;;
    --stdin) stdin=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "expect-run: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "expect-run: no command" >&2; exit 2; }
for f in "${absent[@]}"; do rm -f "$f"; done
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
if [ -n "$limit" ]; then
  (ulimit -f "$limit"; exec "$@") <"$stdin" >"$out" 2>"$err"
else
  "$@" <"$stdin" >"$out" 2>"$err"
fi
got=$?
fail=0
complain() { echo "expect-run: $*" >&2; fail=1; }
[ "$got" -eq "$status" ] || complain "exit status $got, wanted $status"
if [ -n "$out_re" ] && ! grep -Eq -- "$out_re" "$out"; then complain "standard output does not match: $out_re"; fi
if [ -n "$err_re" ] && ! grep -Eq -- "$err_re" "$err"; then complain "standard error does not match: $err_re"; fi
if [ "$quiet_out" -eq 1 ] && [ -s "$out" ]; then complain "standard output is not empty"; fi
for f in "${absent[@]}"; do
  [ ! -e "$f" ] || complain "$f was left behind"
  leftovers=$(find "$(dirname "$f")" -maxdepth 1 -name ".$(basename "$f").tmp-*" 2>/dev/null)
  [ -z "$leftovers" ] || complain "temporary file left behind: $leftovers"
done
for f in "${present[@]}"; do [ -e "$f" ] || complain "$f was not written"; done
if [ "$fail" -ne 0 ]; then
  echo "--- command: $*" >&2
  echo "--- standard output:" >&2; cat "$out" >&2
  echo "--- standard error:" >&2; cat "$err" >&2
fi
exit "$fail"
