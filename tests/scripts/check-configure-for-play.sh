#!/usr/bin/env bash
# The build is configured where only the packages that building and playing
# need are installed (scripts/debian-packages.txt): with GoogleTest and
# Google Benchmark out of CMake's sight, the configure succeeds and the game's
# target is there; the tests and benchmarks are left out.
# Usage: check-configure-for-play.sh SOURCE-DIR SCRATCH-DIR
set -uo pipefail
source_dir=$1
scratch=$2
rm -rf "$scratch"
if ! out=$(cmake -S "$source_dir" -B "$scratch" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON 2>&1); then
  echo "FAIL: the configure without GoogleTest and Google Benchmark failed:"
  sed 's/^/  | /' <<<"$out" | tail -n 20
  rm -rf "$scratch"
  exit 1
fi
targets=$(cmake --build "$scratch" --target help 2>&1)
rm -rf "$scratch"
status=0
grep -q '^kelpwick: ' <<<"$targets" || { echo "FAIL: the game's target is missing"; status=1; }
if grep -qE '^(kelpwick_app_tests|kelpwick-paintbench): ' <<<"$targets"; then
  echo "FAIL: tests or benchmarks are configured without their libraries"
  status=1
fi
[ "$status" -eq 0 ] && echo "ok   configured without the test packages: the game's target, no tests or benchmarks"
exit "$status"
