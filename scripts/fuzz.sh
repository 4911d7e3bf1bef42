#!/usr/bin/env bash
# Runs every fuzz target (fuzz_*: libFuzzer, AddressSanitizer), each on its seed corpus, with its
# dictionary when it has one.
# Usage: scripts/fuzz.sh [seconds per target]
# Without an argument the targets share a budget of 150 s (CI's share: all of them together in
# some three minutes with their start-up), built in the sanitized test tree when clang built it
# (build/tests, as scripts/test.sh leaves it: no second compile of their libraries), else in a
# tree of their own. `scripts/fuzz.sh 600` is a longer run, in the optimised tree of their own
# (build/fuzz), whose every unit is instrumented.
# New inputs the run finds go to build/fuzz/corpus/<target>; the seeds in fuzz/corpus stay as
# they are. A crash, a leak or a process above 512 MB leaves its input in build/fuzz and fails
# the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
budget=150
shortest=5

if [ $# -eq 0 ] && grep -qs '^TOVANE_FUZZ_WITH_TESTS:INTERNAL=ON$' build/tests/CMakeCache.txt; then
  tree=build/tests
  cmake --build "$tree" -j "$(nproc)" --target tovane_fuzz_targets
  # clang 16's runtime finds no symbolizer of its own version and would print bare addresses:
  # name the one the tests' environment names (tests/CMakeLists.txt).
  symbolizer=$(sed -n 's/^TOVANE_LLVM_SYMBOLIZER:FILEPATH=//p' "$tree/CMakeCache.txt")
  if [ -n "$symbolizer" ] && [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
    export ASAN_SYMBOLIZER_PATH="$symbolizer"
  fi
else
  tree=build/fuzz
  # Warnings are errors in CI, as in the test tree.
  werror=OFF
  [ "${CI:-}" = true ] && werror=ON
  CC=clang CXX=clang++ cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVANE_BUILD_FUZZ=ON -DTOVANE_BUILD_TESTS=OFF -DTOVANE_BUILD_APP=OFF -DTOVANE_BUILD_BENCH=OFF \
    -DTOVANE_WERROR="${TOVANE_WERROR:-$werror}"
  cmake --build "$tree" -j "$(nproc)"
fi

mapfile -t programs < <(find "$tree/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
if [ "${#programs[@]}" -eq 0 ]; then
  echo "fuzz: no targets in $tree/fuzz" >&2
  exit 1
fi
if [ $# -ge 1 ]; then
  seconds=$1
else
  seconds=$((budget / ${#programs[@]}))
  [ "$seconds" -lt "$shortest" ] && seconds=$shortest
fi

# AddressSanitizer keeps freed memory aside before reusing it, 256 MB by default: a target that
# allocates much per input reaches the 512 MB limit with nothing live (the unoptimised test tree's
# targets start at 80 to 140 MB). 32 MB still keeps many inputs' frees aside, and the limit
# measures what is live. Options given in ASAN_OPTIONS come after, and win.
export ASAN_OPTIONS="quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
mkdir -p build/fuzz
for program in "${programs[@]}"; do
  target=${program##*/fuzz_}
  work="build/fuzz/corpus/$target"
  mkdir -p "$work"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("../../fuzz/corpus/$target")
  options=()
  [ -f "fuzz/dict/$target.dict" ] && options=("-dict=../../fuzz/dict/$target.dict")
  echo "fuzz: $target for ${seconds}s"
  (cd build/fuzz && "$root/$program" -max_total_time="$seconds" -rss_limit_mb=512 -print_final_stats=1 \
    "${options[@]}" "../../$work" "${seeds[@]}")
done
