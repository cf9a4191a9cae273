#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole suite.
# --sanitize builds a separate tree with AddressSanitizer and UndefinedBehaviorSanitizer.
# --programs builds only the shipped programs and the benchmarks of the release tree (no tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
mode=${1:-}
dir=build/release
# Optimised as the game ships, without debug information: it is most of the compile time.
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DPEAKS_WERROR=ON)
if [ "$mode" = "--sanitize" ]; then
  dir=build/sanitize
  # Unoptimised (optimising instrumented test code costs half as much again as it saves the
  # suite), assertions on, line tables only for the sanitizers' reports.
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1" -DPEAKS_WERROR=ON
         -DPEAKS_SANITIZE=ON -DPEAKS_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
# Ninja when it is there, unless the tree was made with another generator.
if command -v ninja >/dev/null && ! grep -qs '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles' "$dir/CMakeCache.txt"; then
  flags+=(-G Ninja)
fi
jobs=$(nproc)
cmake -S . -B "$dir" "${flags[@]}"
if [ "$mode" = "--programs" ]; then
  cmake --build "$dir" -j "$jobs" --target peaks_programs
  exit 0
fi
cmake --build "$dir" -j "$jobs"
cd "$dir"
ctest --output-on-failure -j "$jobs" --timeout 600
