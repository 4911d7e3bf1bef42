#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer) in build/fuzz and runs every
# one it finds there (fuzz_*), each on its seed corpus, with its dictionary when it has one.
# Usage: scripts/fuzz.sh [seconds per target]
# Without an argument the targets share a budget of 150 s (CI's share: all of them together in
# under three minutes with their start-up); `scripts/fuzz.sh 600` is a longer run.
# New inputs the run finds go to build/fuzz/corpus/<target>; the seeds in fuzz/corpus stay as
# they are. A crash, a leak or a process above 512 MB leaves its input in build/fuzz and fails
# the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
budget=150
shortest=5

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVANE_BUILD_FUZZ=ON -DTOVANE_BUILD_TESTS=OFF -DTOVANE_BUILD_APP=OFF -DTOVANE_BUILD_BENCH=OFF \
  -DTOVANE_WERROR="${TOVANE_WERROR:-OFF}"
cmake --build build/fuzz -j "$(nproc)"

mapfile -t programs < <(find build/fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
if [ "${#programs[@]}" -eq 0 ]; then
  echo "fuzz: no targets in build/fuzz/fuzz" >&2
  exit 1
fi
if [ $# -ge 1 ]; then
  seconds=$1
else
  seconds=$((budget / ${#programs[@]}))
  [ "$seconds" -lt "$shortest" ] && seconds=$shortest
fi

for program in "${programs[@]}"; do
  target=${program##*/fuzz_}
  work="build/fuzz/corpus/$target"
  mkdir -p "$work"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("../../fuzz/corpus/$target")
  options=()
  [ -f "fuzz/dict/$target.dict" ] && options=("-dict=../../fuzz/dict/$target.dict")
  echo "fuzz: $target for ${seconds}s"
  (cd build/fuzz && "./fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=512 -print_final_stats=1 \
    "${options[@]}" "../../$work" "${seeds[@]}")
done
