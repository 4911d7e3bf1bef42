#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer) in build/fuzz and runs each on
# its seed corpus for a bounded time. Usage: scripts/fuzz.sh [seconds per target, default 60]
# New inputs the run finds go to build/fuzz/corpus/<target>; the seeds in fuzz/corpus stay as
# they are. A crash leaves its input in build/fuzz and fails the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVANE_BUILD_FUZZ=ON -DTOVANE_BUILD_TESTS=OFF -DTOVANE_BUILD_APP=OFF -DTOVANE_BUILD_BENCH=OFF \
  -DTOVANE_WERROR="${TOVANE_WERROR:-OFF}"
cmake --build build/fuzz -j "$(nproc)"

for target in im_packets square_posts; do
  work="build/fuzz/corpus/$target"
  mkdir -p "$work"
  echo "fuzz: $target for ${seconds}s"
  (cd build/fuzz && "./fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    "../../$work" "../../fuzz/corpus/$target")
done
