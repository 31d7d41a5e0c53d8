#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the C++ sources, then
# builds and runs every test three ways:
#   1. an optimised build with the unit and GUI tests,
#   2. a clang build with AddressSanitizer and UndefinedBehaviorSanitizer,
#   3. the game-file fuzz target under libFuzzer for a fixed time.
# Exits non-zero as soon as any of them fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${KELPWICK_FUZZ_SECONDS:-60}
# The clang of scripts/debian-packages.txt, whose runtime the sanitizers and the fuzzer link.
clang_version=14
clangxx=clang++-$clang_version

bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen

echo "=== kelpwick: formatting"
# Files not yet formatted by the branch that owns them.
unformatted_for_now=()
mapfile -t sources < <(find game ai platform display app resources tools tests -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null |
  grep -vxF -f <(printf '%s\n' "${unformatted_for_now[@]}") | sort)
if ! clang-format-$clang_version --dry-run --Werror "${sources[@]}"; then
  echo "kelpwick: the files above are not formatted; run: cmake --build build/release --target format" >&2
  exit 1
fi

echo "=== kelpwick: optimised build and tests"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "=== kelpwick: AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$clangxx" -DKELPWICK_SANITIZE=ON -DKELPWICK_BENCHMARKS=OFF >/dev/null
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "=== kelpwick: game-file fuzzing for ${fuzz_seconds} s"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$clangxx" -DKELPWICK_FUZZ=ON -DKELPWICK_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target kelpwick-fuzz-file kelpwick-seeds
corpus=build/fuzz/corpus
rm -rf "$corpus" build/fuzz/artifacts && mkdir -p "$corpus" build/fuzz/artifacts
build/fuzz/tools/kelpwick-seeds "$corpus"
echo "kelpwick: seed corpus: $(ls "$corpus" | wc -l) files"
status=0
build/fuzz/tools/kelpwick-fuzz-file -max_total_time="$fuzz_seconds" -max_len=40000 -timeout=10 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ "$corpus" >build/fuzz/fuzz.log 2>&1 || status=$?
grep -E '^(Done|stat::)|ERROR|SUMMARY|game file check failed' build/fuzz/fuzz.log || true
if [ "$status" -ne 0 ] || [ -n "$(ls -A build/fuzz/artifacts)" ]; then
  tail -n 40 build/fuzz/fuzz.log >&2
  echo "kelpwick: the fuzzer found a failure (exit $status); inputs are in build/fuzz/artifacts" >&2
  exit 1
fi
echo "=== kelpwick: all tests passed"
