#!/usr/bin/env bash
# Sets up, builds and runs the application against the local stand-in backend: the backend
# starts first on free ports, writes the client's configuration, and stops when the app quits.
# Without a display the app runs under Xvfb when that is installed, else offscreen. Extra
# arguments go to the application.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh

cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVANE_BUILD_TESTS=OFF
cmake --build build/app -j "$(nproc)" --target tovane tovane-devserver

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
