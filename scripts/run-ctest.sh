#!/usr/bin/env bash
# Runs the built test tree's suite with ctest, the arguments going to ctest: the test step of
# scripts/test.sh and scripts/test-dates.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

# Most of a test's time is spent waiting on timers, sockets and the stand-in backend, so two
# tests a core keep the cores busy; the suite is checked for races at that load. The end-to-end
# tests, which wait the most, run one a core beside the others (cmake/TovaneTestSuites.cmake).
resources="$root/build/tests/endtoend-resources.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"endtoend": [{"id": "0", "slots": %d}]}]}\n' \
  "$jobs" > "$resources"
cd "$root/build/tests"
ctest -j "$((2 * jobs))" --resource-spec-file "$resources" --output-on-failure --no-tests=error "$@"
