#!/usr/bin/env bash
# Builds the Release benchmark tree (build/bench, with the application for bench_app), runs every
# benchmark program in it pinned to two cores, and prints one table of every ratio it printed
# against its bar (bench/bars.tsv), met or not. Each program's whole output is kept in
# build/bench/results/.
# Usage: scripts/bench.sh [--cores 0,1] [--timeout SECONDS] [--only REGEX] [--no-build]
#                         [-- extra arguments for the Google Benchmark programs]
# Exits 1 when a program failed or a bar is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cores=0,1
timeout=900
only=.
build=true
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --no-build) build=false; shift ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1 (see --help)" >&2; exit 2 ;;
  esac
done

tree=build/bench
if $build; then
  bash scripts/setup.sh
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVANE_BUILD_TESTS=OFF \
    -DTOVANE_BUILD_APP=ON -DTOVANE_BUILD_BENCH=ON >/dev/null
  cmake --build "$tree" -j "$(nproc)"
fi

# The benchmark programs; bench_app's two children are started by it, never on their own.
programs=()
for program in "$tree"/bench/bench_*; do
  name=$(basename "$program")
  case "$name" in bench_app_bare_window|bench_app_remember_account) continue ;; esac
  [ -x "$program" ] && [[ "$name" =~ $only ]] && programs+=("$program")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "no benchmark program in $tree/bench matches '$only' (build the tree first)" >&2
  exit 1
fi

results="$tree/results"
mkdir -p "$results"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
failed=()
for program in "${programs[@]}"; do
  name=$(basename "$program")
  echo "$(date +%H:%M:%S) $name (load $(cut -d' ' -f1 /proc/loadavg))" >&2
  args=()
  # These three measure whole processes and take no Google Benchmark flags.
  case "$name" in bench_app|bench_peers|bench_web_page_memory) ;; *) args=("${extra[@]}") ;; esac
  status=0
  # Line-buffered, so that a program ended by the time-out keeps the lines it printed.
  timeout --kill-after=10 "$timeout" stdbuf -oL taskset -c "$cores" "$program" "${args[@]}" \
    >"$results/$name.txt" 2>"$results/$name.err" || status=$?
  if [ "$status" -ne 0 ]; then
    [ "$status" -eq 124 ] && failed+=("$name (timed out)") || failed+=("$name (exit $status)")
  fi
done

status=0
python3 - "$results" "bench/bars.tsv" "${programs[@]}" <<'EOF' || status=$?
import os, re, sys

results, bars_file, programs = sys.argv[1], sys.argv[2], [os.path.basename(p) for p in sys.argv[3:]]
bars = []
for line in open(bars_file, encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    program, label, bar = line.rstrip("\n").split("\t")
    bars.append((program, label, float(bar)))

def bar_of(program, label):
    for p, start, bar in bars:
        if p == program and label.startswith(start):
            return bar
    return None

ratio_line = re.compile(r"^ratio (?P<label>.*): (?P<value>[0-9]+(?:\.[0-9]+)?)(?: \(.*\))?$")
unmeasured = re.compile(r"^ratio (?P<label>.*): not measured$")
rows, missed, met, unbarred = [], 0, 0, 0
for program in programs:
    path = os.path.join(results, program + ".txt")
    if not os.path.exists(path):
        continue
    for line in open(path, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        m = ratio_line.match(line) or unmeasured.match(line)
        if not m:
            continue
        value = float(m.group("value")) if "value" in m.groupdict() and m.group("value") else None
        bar = bar_of(program, m.group("label"))
        if bar is None:
            verdict, unbarred = "", unbarred + 1
        elif value is not None and value <= bar:
            verdict, met = "met", met + 1
        else:
            verdict, missed = "**not met**", missed + 1
        rows.append((program, m.group("label"), "not measured" if value is None else f"{value:.2f} x",
                     "" if bar is None else f"{bar:g} x", verdict))

print("| Program | Ratio | Figure | Bar | |")
print("|---|---|---|---|---|")
for row in rows:
    print("| " + " | ".join(cell.replace("|", "\\|") for cell in row) + " |")
print()
print(f"{len(rows)} ratios: {met} met, {missed} not met, {unbarred} without a bar of their own.")
sys.exit(1 if missed else 0)
EOF
if [ ${#failed[@]} -gt 0 ]; then
  printf 'did not finish: %s\n' "${failed[@]}"
  status=1
fi
exit $status
