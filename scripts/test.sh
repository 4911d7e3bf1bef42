#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (sanitized), compiles the benchmarks' units in the
# same tree (not linked: they keep compiling; measure them in a Release tree, see README), and runs
# the fuzz targets on their seed corpora, all of them within 150 s (only for a whole run). With
# clang the fuzz targets are built in this tree too, on its libraries (cmake/TovaneFuzzing.cmake).
# Usage: scripts/test.sh [extra ctest arguments, e.g. -L '^platform$']
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/build-tests.sh
bash scripts/run-ctest.sh "$@"

if [ $# -eq 0 ]; then
  bash scripts/fuzz.sh
fi
