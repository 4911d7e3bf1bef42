#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (sanitized), compiles the benchmarks in the same
# tree (so they keep building; measure them in a Release tree, see README), and runs the fuzz
# targets on their seed corpora, all of them within 150 s (only for a whole run). With clang the
# fuzz targets are built in this tree too, on its libraries (cmake/TovaneFuzzing.cmake).
# Usage: scripts/test.sh [extra ctest arguments, e.g. -L '^platform$']
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh

# clang 16 builds the sanitized tree in about 0.7 of GCC 12's time (docs/performance.md).
# A tree already configured keeps the compiler it was configured with.
if [ -z "${CXX:-}" ]; then
  export CC=clang-16 CXX=clang++-16
fi

jobs=$(nproc)
werror=OFF
[ "${CI:-}" = true ] && werror=ON

cmake -S . -B build/tests -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTOVANE_SANITIZE=ON -DTOVANE_WERROR="$werror" -DTOVANE_BUILD_TESTS=ON -DTOVANE_BUILD_BENCH=ON
cmake --build build/tests -j "$jobs"

# Most of a test's time is spent waiting on timers, sockets and the stand-in backend, so two
# tests a core keep the cores busy; the suite is checked for races at that load. The end-to-end
# tests, which wait the most, run one a core beside the others (cmake/TovaneTestSuites.cmake).
resources="$root/build/tests/endtoend-resources.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"endtoend": [{"id": "0", "slots": %d}]}]}\n' \
  "$jobs" > "$resources"
(cd build/tests && ctest -j "$((2 * jobs))" --resource-spec-file "$resources" \
  --output-on-failure --no-tests=error "$@")

if [ $# -eq 0 ]; then
  TOVANE_WERROR="$werror" bash scripts/fuzz.sh
fi
