#!/usr/bin/env bash
# Compiler and linker launcher that logs each job's CPU time (user and system seconds, the
# output it makes) to $TOVANE_CPU_LOG, to find what a build spends its CPU on:
#   cmake ... -DCMAKE_CXX_COMPILER_LAUNCHER=$PWD/scripts/cpu-time-launcher.sh \
#             -DCMAKE_CXX_LINKER_LAUNCHER=$PWD/scripts/cpu-time-launcher.sh
#   TOVANE_CPU_LOG=$PWD/cpu.log ninja -C build/x
#   awk '{print $1+$2, $4}' cpu.log | sort -gr | head
set -u
out=?
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
if [ -z "${TOVANE_CPU_LOG:-}" ]; then
  exec "$@"
fi
exec /usr/bin/time -a -o "$TOVANE_CPU_LOG" -f "%U %S %e $out" "$@"
