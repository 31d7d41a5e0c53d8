#!/usr/bin/env bash
# Installs what is missing, then runs the test stages, in this order:
#   format    every C++ file git tracks is formatted as .clang-format says,
#   release   an optimised build with the unit and GUI tests,
#   sanitize  a clang build with AddressSanitizer and UndefinedBehaviorSanitizer,
#   threads   a clang build with ThreadSanitizer of the tests that start
#             threads: the computer player's wait and search, play, board
#             edit mode and the resampler's bands,
#   fuzz      the game-file fuzz target under libFuzzer for a fixed time.
# Every build is made with -Werror (KELPWICK_WERROR): a warning in the
# program's own code fails its stage.
# With no argument it runs all five; with stage names, only those (still in
# this order). Exits non-zero as soon as any of them fails, 2 on a usage error.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

stages=(format release sanitize threads fuzz)
usage() {
  echo "usage: bash scripts/test.sh [STAGE...]"
  echo "Runs the named test stages, or all of them: ${stages[*]}."
  echo "  KELPWICK_JOBS          parallel build and test jobs (default: the number of processors)"
  echo "  KELPWICK_FUZZ_SECONDS  how long the fuzz stage fuzzes (default: 60)"
}

declare -A wanted=()
if [ "$#" -eq 0 ]; then
  for stage in "${stages[@]}"; do wanted[$stage]=1; done
fi
for arg in "$@"; do
  case "$arg" in
    -h | --help)
      usage
      exit 0
      ;;
    format | release | sanitize | threads | fuzz) wanted[$arg]=1 ;;
    *)
      echo "kelpwick: unknown test stage '$arg'" >&2
      usage >&2
      exit 2
      ;;
  esac
done

jobs=${KELPWICK_JOBS:-$(nproc 2>/dev/null || echo 2)}
fuzz_seconds=${KELPWICK_FUZZ_SECONDS:-60}
# The clang of scripts/debian-test-packages.txt, whose runtime the sanitizers and the fuzzer link.
clang_version=14
clangxx=clang++-$clang_version

bash scripts/install-deps.sh --tests

export QT_QPA_PLATFORM=offscreen

if [ -n "${wanted[format]:-}" ]; then
  echo "=== kelpwick: formatting"
  # The C++ files of the repository as git knows them: a build folder, a
  # scratch file or another checkout inside the tree is not looked at.
  if ! files=$(git -C "$root" ls-files -- '*.cpp' '*.h'); then
    echo "kelpwick: the format check needs a git checkout of the repository" >&2
    exit 1
  fi
  sources=()
  while IFS= read -r file; do
    # A tracked file deleted in the working tree is not there to check.
    if [ -f "$file" ]; then sources+=("$file"); fi
  done <<<"$files"
  if [ "${#sources[@]}" -eq 0 ]; then
    echo "kelpwick: git lists no C++ file to check" >&2
    exit 1
  fi
  if ! clang-format-$clang_version --dry-run --Werror "${sources[@]}"; then
    echo "kelpwick: the files above are not formatted; run: cmake --build build/release --target format" >&2
    exit 1
  fi
  echo "kelpwick: ${#sources[@]} files formatted"
fi

if [ -n "${wanted[release]:-}" ]; then
  echo "=== kelpwick: optimised build and tests"
  # With the tests and benchmarks, also where scripts/run.sh configured this
  # folder before their packages were installed.
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELPWICK_WERROR=ON \
    -DKELPWICK_TESTS=ON -DKELPWICK_BENCHMARKS=ON >/dev/null
  cmake --build build/release -j "$jobs"
  ctest --test-dir build/release --output-on-failure -j "$jobs"
fi

if [ -n "${wanted[sanitize]:-}" ]; then
  echo "=== kelpwick: AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
  cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$clangxx" -DKELPWICK_SANITIZE=ON -DKELPWICK_BENCHMARKS=OFF -DKELPWICK_WERROR=ON >/dev/null
  cmake --build build/asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan --output-on-failure -j "$jobs"
fi

if [ -n "${wanted[threads]:-}" ]; then
  echo "=== kelpwick: ThreadSanitizer build and the tests that start threads"
  # Only the two test programs whose tests start threads are built; the
  # tests are picked by name. Any race or lock-order report fails its test
  # (halt_on_error), but for the reads by Qt's own pool threads that
  # tests/thread-sanitizer.supp explains.
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$clangxx" -DKELPWICK_THREAD_SANITIZE=ON -DKELPWICK_BENCHMARKS=OFF -DKELPWICK_WERROR=ON >/dev/null
  cmake --build build/tsan -j "$jobs" --target kelpwick_app_tests kelpwick_platform_qt_image_tests
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/thread-sanitizer.supp" \
    ctest --test-dir build/tsan --output-on-failure -j "$jobs" --no-tests=error \
    -R '^(ComputerWaitTest|PlayTest|EditModeTest|AreaScaler)\.'
fi

if [ -n "${wanted[fuzz]:-}" ]; then
  echo "=== kelpwick: game-file fuzzing for ${fuzz_seconds} s"
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$clangxx" -DKELPWICK_FUZZ=ON -DKELPWICK_BENCHMARKS=OFF -DKELPWICK_WERROR=ON >/dev/null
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
fi

ran=()
for stage in "${stages[@]}"; do
  if [ -n "${wanted[$stage]:-}" ]; then ran+=("$stage"); fi
done
if [ "${#ran[@]}" -eq "${#stages[@]}" ]; then
  echo "=== kelpwick: all tests passed"
else
  echo "=== kelpwick: passed: ${ran[*]}"
fi
