#!/usr/bin/env bash
# Sets up and builds the sanitized test tree in build/tests (tests, the benchmarks' units compiled
# but not linked, the stand-in backend and, with clang, the fuzz targets): the build step of
# scripts/test.sh and scripts/test-dates.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh

# clang 16 builds the sanitized tree in about 0.7 of GCC 12's time (docs/performance.md).
# A tree already configured keeps the compiler it was configured with.
if [ -z "${CXX:-}" ]; then
  export CC=clang-16 CXX=clang++-16
fi

werror=OFF
[ "${CI:-}" = true ] && werror=ON

cmake -S . -B build/tests -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTOVANE_SANITIZE=ON -DTOVANE_WERROR="$werror" -DTOVANE_BUILD_TESTS=ON -DTOVANE_BUILD_BENCH=ON \
  -DTOVANE_LINK_BENCH=OFF
cmake --build build/tests -j "$(nproc)"
