#!/usr/bin/env bash
# Runs the test suite at a table of dates, to show that no test depends on the day it runs:
# each test process starts at the date and time given in TOVANE_TEST_NOW (its real clocks,
# which the client and the in-process stand-in backend read, tell the time from there).
# Builds the sanitized tree first, as scripts/test.sh does; the arguments go to ctest (for
# example -L '^experience$'). Each date's output goes to build/test-dates/<date>.log, and a
# line a date says how it went. Usage: scripts/test-dates.sh [ctest arguments]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

dates=(
  2027-02-28T23:55:00 # the last day of a 28-day month, a Sunday, running into March
  2028-02-29T12:00:00 # a leap day, the last of a 29-day month
  2027-04-30T12:00:00 # the last day of a 30-day month
  2027-01-31T12:00:00 # the last day of a 31-day month
  2027-03-01T00:05:00 # the first of a month, a Monday, just after midnight
  2027-03-14T12:00:00 # a Sunday in the middle of a month
  2027-12-31T23:58:00 # New Year's Eve, running into a new year
)

bash scripts/build-tests.sh || exit 1
mkdir -p build/test-dates
failed=0
for date in "${dates[@]}"; do
  log="build/test-dates/$date.log"
  if TOVANE_TEST_NOW="$date" bash scripts/run-ctest.sh "$@" > "$log" 2>&1; then
    echo "$date: passed ($(grep -o '[0-9]* tests failed out of [0-9]*' "$log" | tail -n 1))"
  else
    failed=1
    echo "$date: FAILED, $log:"
    sed -n '/The following tests FAILED/,$p' "$log"
  fi
done
exit "$failed"
