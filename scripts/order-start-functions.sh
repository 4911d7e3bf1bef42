#!/usr/bin/env bash
# Lists the program's own functions that a start runs, into app/start-order.txt, for the Release
# link to lay out together (lld's --symbol-ordering-file): what the login screen's start runs
# first, then what a remembered account's starts add on their way through every main tab.
# Each start runs under callgrind against the stand-in backend; it takes a few minutes.
# Usage: scripts/order-start-functions.sh [release-build-folder]   (default: build/bench, a
# Release tree configured with -DTOVANE_BUILD_BENCH=ON and its bench_app built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
program=$build/app/tovane
devserver=$build/devserver/tovane-devserver
remember=$build/bench/bench_app_remember_account
for file in "$program" "$devserver" "$remember"; do
  [ -x "$file" ] || { echo "$file is not built (cmake --build $build --target bench_app)" >&2; exit 1; }
done
command -v valgrind > /dev/null || { echo "valgrind is not installed (scripts/setup.sh --bench)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen

# Waits until the file holds the line, or the process ends.
wait_for_line() {
  local file=$1 line=$2 pid=$3
  until grep -q -- "$line" "$file" 2> /dev/null; do
    kill -0 "$pid" 2> /dev/null || { echo "the process ended before \"$line\" ($file):" >&2; tail "$file" >&2; exit 1; }
    sleep 1
  done
}

# Runs the program under callgrind until it prints the line, then ends it (callgrind writes its
# profile as the process ends).
profile_start() {
  local name=$1 line=$2
  shift 2
  valgrind --tool=callgrind --demangle=no --compress-strings=no --compress-pos=no \
    --callgrind-out-file="$work/$name.callgrind" "$program" --report-frames "$@" > "$work/$name.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  wait_for_line "$work/$name.log" "^$line\$" "$pid"
  kill -TERM "$pid"
  wait "$pid" || true
}

config=$work/backend/config/SysConfig.plist
"$devserver" --state "$work/backend/state" --print-config "$config" > "$work/devserver.log" 2>&1 &
pids+=("$!")
wait_for_line "$work/devserver.log" "listening" "${pids[-1]}"
"$remember" "$work/remembered" "$config" zhanglei1 tv100001 > /dev/null

profile_start login "frame login" --data-dir "$work/new-user"
# The account's first start, and a later one, which reads what the first has stored.
profile_start tabs "frame tabs visited" --config "$config" --data-dir "$work/remembered" --visit-tabs
profile_start tabs-again "frame tabs visited" --config "$config" --data-dir "$work/remembered" --visit-tabs

# The program's own functions in a profile ("fn=" under its "ob="; callgrind marks a recursive
# call's copy with a quote and its depth), each once, sorted so that a new list differs from the
# last only where the start has changed.
real_program=$(readlink -f "$program")
functions_of() {
  awk -v program="$real_program" -v quote="'" '
    /^ob=/ { ours = (substr($0, 4) == program) }
    /^fn=/ && ours { name = substr($0, 4); sub(quote "[0-9]+$", "", name); print name }
  ' "$@" | LC_ALL=C sort -u
}
functions_of "$work/login.callgrind" > "$work/login.txt"
functions_of "$work/tabs.callgrind" "$work/tabs-again.callgrind" | LC_ALL=C comm -23 - "$work/login.txt" > "$work/tabs.txt"
cat "$work/login.txt" "$work/tabs.txt" > app/start-order.txt
echo "app/start-order.txt: $(wc -l < "$work/login.txt") functions to the login screen, $(wc -l < "$work/tabs.txt") more to every main tab"
