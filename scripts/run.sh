#!/usr/bin/env bash
# Sets up, builds and runs the application against the local stand-in backend: the backend
# starts first on free ports, writes the client's configuration, and stops when the app quits.
# Without a display the app runs under Xvfb when that is installed, else offscreen. The script's
# own options come first; every other argument goes to the application.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

usage() {
  # The application's options are listed here as well, so that asking needs no build; the
  # application tests check that the list names every option the program takes.
  cat <<'USAGE'
Usage: scripts/run.sh [--jobs N] [application options]

Sets up what is missing, builds the application and the stand-in backend in build/app, starts
the backend on free ports (its log and the demo accounts in build/devserver-state.log), then
the application against it. The backend keeps what is posted in memory only: each run starts
from its seed again, and it stops when this application quits.

Options of this script:
  -h, --help         Show this help and exit, without building.
  -j, --jobs N       Build with N jobs (default: every core).

Options of the application (after the script's own):
  --data-dir <dir>   Folder of the application's data (default: the XDG data folder).
  --resources <dir>  Folder of the application's resources.
  --config <file>    A SysConfig.plist to use instead of the one the backend writes.
  --phone-keyboard   Draw the phone's keyboard over the bottom of the window while typing.
  -v, --version      Show the application's version and exit.
  --help-all         The application's options, with Qt's own.
USAGE
}

jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    -j | --jobs)
      [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || { echo "run: $1 takes a number of jobs" >&2; exit 2; }
      jobs=$2
      shift 2 ;;
    --jobs=*)
      jobs=${1#--jobs=}
      [[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "run: --jobs takes a number of jobs" >&2; exit 2; }
      shift ;;
    *) break ;;
  esac
done

bash scripts/setup.sh

cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVANE_BUILD_TESTS=OFF
cmake --build build/app -j "$jobs" --target tovane tovane-devserver

app=build/app/app/tovane
backend=build/app/devserver/tovane-devserver
state=build/devserver-state
config=$state/config/SysConfig.plist

# The backend: free ports, its CA kept in the state folder, the app's configuration written
# once it listens.
rm -f "$config"
"$backend" --state "$state" --print-config "$config" > "$state.log" 2>&1 &
backend_pid=$!
trap 'kill "$backend_pid" 2>/dev/null; wait "$backend_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [ -f "$config" ] && break
  if ! kill -0 "$backend_pid" 2>/dev/null; then
    echo "run: the stand-in backend did not start:" >&2
    cat "$state.log" >&2
    exit 1
  fi
  sleep 0.1
done
[ -f "$config" ] || { echo "run: the stand-in backend wrote no configuration" >&2; exit 1; }
grep -m1 'listening' "$state.log" || true
echo "run: demo accounts and the backend's log are in $state.log"

# The program finds the resources the build made beside it (build/app/share/tovane/resources).
app_args=(--config "$config")

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1024x768x24" "$app" "${app_args[@]}" "$@"
    exit $?
  fi
  export QT_QPA_PLATFORM=offscreen
fi
"$app" "${app_args[@]}" "$@"
