#!/usr/bin/env bash
# Builds the Debian package of the game with CPack:
#   build/package/kelpwick_<version>_<architecture>.deb
# Usage: bash scripts/package.sh [--build-dir DIR] [--output-dir DIR]
# The build folder (default build/release, the optimised build) is configured
# if it is not yet, and built; the package's dependencies are worked out from
# the program with dpkg-shlibdeps. The file times in the package are
# SOURCE_DATE_EPOCH (the last commit's date when it is not set), so two builds
# of the same tree give the same bytes. Prints the path of the package at the end.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=build/release
output=build/package
while [ $# -gt 0 ]; do
  case $1 in
    --build-dir) build=${2:?--build-dir needs a folder}; shift 2 ;;
    --output-dir) output=${2:?--output-dir needs a folder}; shift 2 ;;
    *) echo "kelpwick: unknown argument '$1'; usage: package.sh [--build-dir DIR] [--output-dir DIR]" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

# A reproducible package: every file time in it is SOURCE_DATE_EPOCH, by
# default the date of the last commit.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || [ -z "$SOURCE_DATE_EPOCH" ]; then
    echo "kelpwick: not a git checkout: set SOURCE_DATE_EPOCH (seconds since 1970) for the package's file times" >&2
    exit 1
  fi
fi
export SOURCE_DATE_EPOCH

mkdir -p "$output"
output=$(cd "$output" && pwd)
rm -f "$output"/kelpwick_*.deb
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$output"
package=$(ls "$output"/kelpwick_*.deb)
echo "kelpwick: package: ${package#"$root"/}"
